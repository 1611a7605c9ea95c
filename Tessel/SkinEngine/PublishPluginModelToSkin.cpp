/*
 * Registers a plug-in's parameters, curves and MIDI settings in a skin model under names such as
 * "dsp.input0" or "midi.input0.cc". PublishPluginModelToSkin hands each list of the connections to
 * a CPublisher, which asks the exposure what the skin refers to and skips the rest, apart from
 * "midi.last_message" itself. The skin mostly sees timer proxies that poll the plug-in's objects,
 * and changes of inputs and settings run the caller's commands through callback helpers. Objects
 * go to the model in order of dependence, a source before whatever reads or listens to it.
 */
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"

#include <cstdio>

#include "Tessel/SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "audio/Plugin/ISkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/IMIDIController.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "binding/TCaptureValueWrapper.h"
#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/Objects/CCaptureParamTimerProxy.h"
#include "datamodel/Objects/CConstCaptureCurveTimerProxy.h"
#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCallbackHelper.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"
#include "foundation/Runtime/CDynamicObject.h"

namespace Tessel::SkinEngine {

namespace {

using Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Audio::Plugin::IConstMIDICCMessage;
using Audio::Plugin::IMIDICCSetting;
using Audio::Plugin::IPluginGUIConnections;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// The object, its info objects and its ".default" (1 + 2 + 4), without ".min" (8) and ".max"
// (0x10). Not being zero, it makes every object count as referred to when there is no exposure.
constexpr int kFlagsWithoutExposure = 7;
// An info type that gets no flagged listener.
constexpr int kUnflaggedType = 3;

// Wrappers that present a getter, and a setter where there is one, as a parameter with its own
// info.
template <typename Proxy>
using TPauseSwitch =
  DataModel::TCaptureValueWrapper<Proxy, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
using CLastMessageValue =
  DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::IEventProvider>;
using CIntSetting =
  DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, Core::IEventProvider>;
using CFloatSetting =
  DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float, float, Core::IEventProvider>;
using CEnabledSetting =
  DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, Core::IEventProvider>;

// The pattern must hold exactly one %d. The longest name made here, "dsp.output_curve" with a
// ten-digit index, has 26 characters, well within the buffer; snprintf would cut a longer one
// short.
Core::CCharString IndexedName(const char* pattern, int index)
{
  char text[64];
  std::snprintf(text, sizeof text, pattern, index);
  return Core::CCharString(text);
}

Core::CCharString Suffixed(const char* text, const char* suffix)
{
  Core::CCharString result(text);
  result.Append(suffix);
  return result;
}

// An info as every one built here starts: type 2 with its "%.2f" converter,
// which the later type keeps.
CParamInfo MakeInfo(const char* name, int type, float min, float max, float defaultValue)
{
  CParamInfo info;
  info.SetName(name);
  info.SetType(type);
  info.SetMin(min);
  info.SetMax(max);
  info.SetDefault(defaultValue);
  return info;
}

// Carries what the publishing steps share during one call; it owns none of it. A null exposure
// means that everything is published with kFlagsWithoutExposure, and a null command that no
// listener is made for it.
class CPublisher
{
public:
  CPublisher(ISkinModel& model, ISkinModelExposure* exposure, Core::ICommand* changeCommand,
             Core::ICommand* flaggedChangeCommand)
    : m_model(model), m_exposure(exposure), m_changeCommand(changeCommand),
      m_flaggedChangeCommand(flaggedChangeCommand)
  {
  }

  void PublishInputs(IPluginGUIConnections::InputParams& inputs)
  {
    for (int i = 0; i < inputs.GetCount(); ++i)
      PublishPolled<CCaptureParamTimerProxy>(
        "dsp.input%d", i, &inputs.GetAt(i), &ISkinModel::AddParamTimerProxy, &ISkinModelExposure::GetParamExposureFlags,
        [this](CCaptureParamTimerProxy& proxy) {
          // The commands listen to the proxy, not to the plug-in's parameter, so they run on the
          // changes that the proxy announces.
          Listen(proxy.GetValueChangedEvent(), m_changeCommand);
          if (proxy.GetInfo().GetType() != kUnflaggedType)
            Listen(proxy.GetValueChangedEvent(), m_flaggedChangeCommand);
        });
  }

  // Outputs get read-only proxies and no listeners, so a change of an output runs no command.
  void PublishOutputs(IPluginGUIConnections::OutputParams& outputs)
  {
    for (int j = 0; j < outputs.GetCount(); ++j)
      PublishPolled<CConstCaptureParamTimerProxy>("dsp.output%d", j, &outputs.GetAt(j),
                                                  &ISkinModel::AddConstParamTimerProxy,
                                                  &ISkinModelExposure::GetParamExposureFlags, [](auto&) {});
  }

  // The curve's own name is judged by the curve flags, but its pause switch is a parameter and is
  // judged by the parameter flags in PublishPolled.
  void PublishCurves(IPluginGUIConnections::CurveFactories& curves)
  {
    for (int k = 0; k < curves.GetCount(); ++k)
      PublishPolled<CConstCaptureCurveTimerProxy>("dsp.output_curve%d", k, &curves.GetAt(k),
                                                  &ISkinModel::AddConstCurveTimerProxy,
                                                  &ISkinModelExposure::GetCurveExposureFlags, [](auto&) {});
  }

  void PublishLastMessage(IConstMIDICCMessage& message)
  {
    // One proxy serves the refresh time and both values below. The model takes it first, before
    // anything that borrows it is registered.
    auto* proxy = new CConstMIDICCMessageTimerProxy(&message, m_model.GetTimerProvider());
    m_model.TakeOwnership(new CoreUtilities::TDestroyAdapter<CConstMIDICCMessageTimerProxy>(proxy));
    // Its refresh time is offered whatever the exposure says; the dictionary
    // goes before the owned objects, so the borrowed interface never dangles.
    auto* refreshTime = new Runtime::CDynamicObject;
    OfferInterface<Core::IRefreshTime>(*refreshTime, proxy);
    m_model.GetObjects().AddObject("midi.last_message", refreshTime, 1);

    // Each value is a separate parameter, left out when the skin does not refer to it.
    PublishLastMessageValue(*proxy, "midi.last_message.channel", &IConstMIDICCMessage::GetChannel,
                            MakeInfo("Channel", 1, 1.0f, 16.0f, 1.0f));
    PublishLastMessageValue(*proxy, "midi.last_message.cc", &IConstMIDICCMessage::GetNumber,
                            MakeInfo("CC", 1, 0.0f, 127.0f, 0.0f));
  }

  // Only indexes with a parameter of the same direction: the parameter lends
  // its name and info.
  template <typename Params>
  void PublishSettings(const char* pattern, Containers::TIVector<IMIDICCSetting>& settings, Params* params,
                       Core::ICommand* midiCommand)
  {
    // Stops at the shorter list: with 4 settings and 2 parameters, just the indexes 0 and 1 are
    // published. Null params, possible for outputs, publishes nothing.
    for (int l = 0; params != nullptr && l < settings.GetCount() && l < params->GetCount(); ++l)
    {
      IMIDICCSetting& setting = settings.GetAt(l);
      const IConstParamInfo& paramInfo = params->GetAt(l).GetInfo();
      // A nameless parameter counts as "", so its settings are still labelled, as " Channel" or "
      // CC".
      const char* paramName = paramInfo.GetName() != nullptr ? paramInfo.GetName() : "";
      const Core::CCharString prefix = IndexedName(pattern, l);
      // Shared by the channel, number, minimum and maximum wrappers: a change of any one of them
      // notifies all four.
      Core::IEventProvider& changed = setting.GetSettingChangedEvent();

      // The lambda may capture locals by reference because PublishSetting calls it before
      // returning, if at all: a name the skin does not use costs no wrapper.
      PublishSetting(Suffixed(prefix, ".channel"), midiCommand, [&] {
        auto* wrapper = new CIntSetting(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr,
                                        nullptr, &changed, nullptr, nullptr);
        wrapper->GetConfigurableInfo().CopyFrom(
          WholeNumbers(MakeInfo(Suffixed(paramName, " Channel"), 1, 0.0f, 16.0f, 0.0f)));
        return wrapper;
      });
      PublishSetting(Suffixed(prefix, ".cc"), midiCommand, [&] {
        auto* wrapper = new CIntSetting(&setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, nullptr,
                                        nullptr, &changed, nullptr, nullptr);
        wrapper->GetConfigurableInfo().CopyFrom(
          WholeNumbers(MakeInfo(Suffixed(paramName, " CC"), 1, 0.0f, 127.0f, 65.0f)));
        return wrapper;
      });
      PublishSetting(Suffixed(prefix, ".min"), midiCommand, [&] {
        auto* wrapper = new CFloatSetting(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, nullptr,
                                          nullptr, &changed, nullptr, nullptr);
        // The limit is a value of the parameter, so it starts from the parameter's own info and
        // differs in name; the same holds for ".max".
        wrapper->GetConfigurableInfo().CopyFrom(Renamed(paramInfo, Suffixed(paramName, " min")));
        return wrapper;
      });
      PublishSetting(Suffixed(prefix, ".max"), midiCommand, [&] {
        auto* wrapper = new CFloatSetting(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, nullptr,
                                          nullptr, &changed, nullptr, nullptr);
        wrapper->GetConfigurableInfo().CopyFrom(Renamed(paramInfo, Suffixed(paramName, " max")));
        return wrapper;
      });
      PublishSetting(Suffixed(prefix, ".enabled"), midiCommand, [&] {
        // Being enabled belongs to the IEnable side of the setting and has its own event, so this
        // wrapper listens to that one rather than to changed.
        Core::IEnable& enable = setting;
        auto* wrapper = new CEnabledSetting(&enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                            nullptr, nullptr, &enable.GetEnabledChangedEvent(), nullptr, nullptr);
        // Type 0 is the number ParamTypeFromString gives for "boolean". The converter has to be
        // set before CopyFrom passes the info on.
        CParamInfo info = MakeInfo(Suffixed(paramName, " Enabled"), 0, 0.0f, 1.0f, 0.0f);
        info.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), 1);
        wrapper->GetConfigurableInfo().CopyFrom(info);
        return wrapper;
      });
    }
  }

private:
  // Asks for the flags of a parameter name; 0 means that the skin does not refer to it and the
  // caller builds nothing for it.
  int ParamFlags(const char* name) const
  {
    return m_exposure != nullptr ? m_exposure->GetParamExposureFlags(name) : kFlagsWithoutExposure;
  }

  // A listener link, owned by the model; nothing for a null command.
  void Listen(Core::IEventProvider& event, Core::ICommand* command)
  {
    if (command != nullptr)
      m_model.TakeOwnership(
        new CoreUtilities::TDestroyAdapter<CoreUtilities::CCallbackHelper>(new CoreUtilities::CCallbackHelper(
          &event, command)));
  }

  // One object of a list: its proxy (kept under no name when only its
  // pause switch is referred to), its listeners, then its pause switch.
  template <typename Proxy, typename Source, typename Add, typename Listeners>
  void PublishPolled(const char* pattern, int index, Source* source, Add add,
                       int (ISkinModelExposure::*exposureFlags)(const char*), Listeners listeners)
  {
    const Core::CCharString name = IndexedName(pattern, index);
    const Core::CCharString pausedName = Suffixed(name, ".paused");
    // The object and its switch are judged apart. A skin that names just "dsp.input0.paused" gives
    // flags 0 and pausedFlags not 0, and the proxy must still be built, as the switch acts on it.
    const int flags = m_exposure != nullptr ? (m_exposure->*exposureFlags)(name) : kFlagsWithoutExposure;
    const int pausedFlags = ParamFlags(pausedName);
    if (flags == 0 && pausedFlags == 0)
      return;
    auto* proxy = new Proxy(source, m_model.GetTimerProvider());
    // Both branches hand the proxy to the model; they differ in whether the skin can find it by
    // name.
    if (flags != 0)
      (m_model.*add)(name, proxy, flags, 1);
    else
      m_model.TakeOwnership(new CoreUtilities::TDestroyAdapter<Proxy>(proxy));
    // Runs for an unnamed proxy too, so the commands follow an input even when the skin refers to
    // its pause switch alone.
    listeners(*proxy);
    if (pausedFlags != 0)
    {
      // Acts on the proxy, not on the plug-in's object. Unlike the setting wrappers it is given no
      // event that announces changes.
      auto* pause = new TPauseSwitch<Proxy>(proxy, &Proxy::IsPaused, &Proxy::SetPaused, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
      pause->GetConfigurableInfo().CopyFrom(MakeInfo(pausedName, 0, 0.0f, 1.0f, 0.0f));
      m_model.AddDisconnectableParam(pausedName, pause, pausedFlags, 1);
    }
  }

  // Getter is a member function of IConstMIDICCMessage. The value is read through the proxy and
  // announced by the proxy's event, so the two agree.
  template <typename Getter>
  void PublishLastMessageValue(CConstMIDICCMessageTimerProxy& proxy, const char* name, Getter getter,
                               const CParamInfo& info)
  {
    const int flags = ParamFlags(name);
    if (flags == 0)
      return;
    auto* value = new CLastMessageValue(&proxy, getter, &proxy.GetChangedEvent(), nullptr, nullptr);
    value->GetConfigurableInfo().CopyFrom(info);
    m_model.AddDisconnectableConstParam(name, value, flags, 1);
  }

  // The setting's wrapper first, then the proxy that polls it, then the
  // proxy's listeners: the model destroys them in the reverse order.
  template <typename MakeWrapper>
  void PublishSetting(const Core::CCharString& name, Core::ICommand* midiCommand, MakeWrapper makeWrapper)
  {
    // Tested before makeWrapper runs, so nothing has been allocated when the setting is skipped.
    const int flags = ParamFlags(name);
    if (flags == 0)
      return;
    IParamWrapper* wrapper = makeWrapper();
    m_model.TakeOwnership(new CoreUtilities::TDestroyAdapter<IParamWrapper>(wrapper));
    // The proxy is what gets the name and the flags; the wrapper is merely its source and cannot
    // be found by the skin.
    auto* proxy = new CCaptureParamTimerProxy(wrapper, m_model.GetTimerProvider());
    m_model.AddParamTimerProxy(name, proxy, flags, 1);
    // Unlike an input, a setting runs the flagged command whatever its type. midiCommand is the
    // input or the output one, depending on the list being published.
    Listen(proxy->GetValueChangedEvent(), m_changeCommand);
    Listen(proxy->GetValueChangedEvent(), m_flaggedChangeCommand);
    Listen(proxy->GetValueChangedEvent(), midiCommand);
  }

  // Takes the info by value and returns the changed copy. With "%.0f" a channel of 5 reads "5",
  // where the "%.2f" converter would give "5.00".
  static CParamInfo WholeNumbers(CParamInfo info)
  {
    info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
    return info;
  }

  // Works on a copy, so the parameter's own info keeps its name.
  static CParamInfo Renamed(const IConstParamInfo& source, const char* name)
  {
    CParamInfo info(source);
    info.SetName(name);
    return info;
  }

  ISkinModel& m_model;
  ISkinModelExposure* m_exposure;
  Core::ICommand* m_changeCommand;
  Core::ICommand* m_flaggedChangeCommand;
};

} // namespace

void PublishPluginModelToSkin(const IPluginGUIConnections* connections, ISkinModel* model,
                              ISkinModelExposure* exposure, Core::ICommand* changeCommand,
                              Core::ICommand* flaggedChangeCommand, Core::ICommand* midiInputCommand,
                              Core::ICommand* midiOutputCommand)
{
  // Input parameters are required: without them nothing is published, not even outputs or MIDI
  // settings that exist.
  if (connections == nullptr || model == nullptr || connections->GetInputParams() == nullptr)
    return;
  CPublisher publisher(*model, exposure, changeCommand, flaggedChangeCommand);
  publisher.PublishInputs(*connections->GetInputParams());
  // Outputs and curves are optional, and the absence of one does not stop the steps after it.
  if (IPluginGUIConnections::OutputParams* outputs = connections->GetOutputParams())
    publisher.PublishOutputs(*outputs);
  if (IPluginGUIConnections::CurveFactories* curves = connections->GetCurveFactories())
    publisher.PublishCurves(*curves);
  Audio::Plugin::IMIDIController* midi = connections->GetMIDIController();
  // Without a MIDI controller the model keeps the "dsp." objects published so far and gets no
  // "midi." names.
  if (midi == nullptr)
    return;
  publisher.PublishLastMessage(midi->GetLastMIDICCMessage());
  publisher.PublishSettings("midi.input%d", midi->GetInputCCSettings(), connections->GetInputParams(),
                            midiInputCommand);
  // The output parameters may be null here; PublishSettings checks for that itself.
  publisher.PublishSettings("midi.output%d", midi->GetOutputCCSettings(), connections->GetOutputParams(),
                            midiOutputCommand);
}

} // namespace Tessel::SkinEngine
