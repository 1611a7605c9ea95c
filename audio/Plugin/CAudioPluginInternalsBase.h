#pragma once

#include <atomic>
#include <memory>

#include "audio/DSP/CFilterBypassManager.h"
#include "audio/DSP/COutputDataSync.h"
#include "audio/DSP/IFilter.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/CMIDIController.h"
#include "audio/Plugin/IPluginGUI.h"
#include "audio/Plugin/IPreset.h"
#include "audio/Plugin/IStaticSettings.h"
#include "datamodel/CBool.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Containers/TIConstValueVector.h"
#include "foundation/Containers/TVectorMux.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/TCommand.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "foundation/Serialization/CIncrementalHistoryManager.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CCriticalSection.h"

namespace Tessel::Audio::Plugin {

// The plug-in core of one effect instance: everything a host adaptor needs
// besides the glue to the host. It owns the DSP filter and runs it through a
// bypass manager; its input parameters are "Bypass" (0..1, "Off;On")
// followed by the filter's parameters, its output parameters the filter's.
// It holds the instance's MIDI and automation settings, which follow the
// process-wide global settings while the matching "...Default" flag is set,
// the plug-in model, the factory presets, an undo history over the whole
// plug-in state (128 steps) and the connection block that the editor and the
// model receive.
//
// Calling order: constructor, Init, SetSampleRate(rate, true), blocks,
// SetSampleRate again on a rate change or reset, Serialize / DeSerialize
// between blocks, Shutdown, destructor. The host's audio thread uses, per
// block, the bypass manager, the filter, the MIDI controller, the output data
// sync (GetOutputDataSync, AdvanceOutputDataSync) and, around the hand-over of
// output curves, the curve lock; none of these take another lock, and none
// allocate but for the first block longer than 8192 frames and than every
// block before it (the bypass manager's buffers grow then). Nothing here
// locks the filter: set-up calls come between blocks.
//
// The plug-in state (Serialize / DeSerialize), in this key order:
//
//   "version"                  2
//   "progName"                 the program name
//   "bypass"                   input parameter 0     } only once Init has given
//   "inputParams"              "paramCount" N, then  } the input parameters
//                              "param0".."param<N-1>": the filter's parameters
//   "MIDIInputDefault"         following the global MIDI input settings
//   "MIDIInputSettings"        list "setting" (only when not following)
//   "MIDIOutputDefault", "MIDIOutputSettings"          likewise
//   "GUI"                      the editor's own state (only with an editor)
//   "model"                    the plug-in model's state
//   "AutomationOutputDefault", "AutomationOutputSettings" likewise
//
// Reading never fails: a missing key gives its default (program name
// "Default", bypass 0, each parameter its default, following the global
// settings); values are limited to each parameter's range, a value that is
// not a number gives the default, and so are the min and max of the MIDI
// input settings read; a state of version 1 or without a version
// keeps following the global automation settings.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable
{
public:
  using IStaticSettings = Plugin::IStaticSettings;
  using ParamInfos = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
  using InputParams = IPluginGUIConnections::InputParams;
  using OutputParams = IPluginGUIConnections::OutputParams;
  using CurveFactories = IPluginGUIConnections::CurveFactories;
  using Presets = IPluginGUIConnections::Presets;
  using SetupValues = Containers::TIConstValueVector<float>;

  class CInputParamsSerializer;

  // Takes ownership of the filter, the setup values and the GUI object (each
  // may be null) and copies the product info (null: none). The static
  // settings (not owned; null: none) must outlive the instance; the first
  // instance of the process sizes them to its parameter lists and loads the
  // global settings file.
  CAudioPluginInternalsBase(DSP::IFilter* filter, SetupValues* setupValues, double defaultOutputRefreshRate,
                            IPluginGUI* gui, const DataModel::Objects::CProductInfo* productInfo,
                            IStaticSettings* staticSettings);
  // The same over static settings that the instance keeps alive until it is
  // destroyed (a claim from ClaimStaticSettings): the destructor still finds
  // them when a host destroys the instance from an exit handler, after the
  // process's static objects.
  CAudioPluginInternalsBase(DSP::IFilter* filter, SetupValues* setupValues, double defaultOutputRefreshRate,
                            IPluginGUI* gui, const DataModel::Objects::CProductInfo* productInfo,
                            std::shared_ptr<IStaticSettings> staticSettings);
  CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
  CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  ~CAudioPluginInternalsBase() override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // The host adaptor's parameter objects (bypass first) and curve capture
  // factories, not owned; they must outlive Shutdown. Hands the connection
  // block to the plug-in model and the editor.
  void Init(InputParams* inputParams, OutputParams* outputParams, CurveFactories* curveFactories);
  // Restarts the output pacing, the bypass manager (10 ms ramps) and the
  // filter at the rate; reset hands the filter's input defaults to it.
  void SetSampleRate(double sampleRate, bool reset);
  // Detaches the editor and the plug-in model; everything stays alive.
  void Shutdown();

  // The product info given at construction, else the filter's, else an
  // empty one (the same object every time).
  const DataModel::Objects::IConstProductInfo& GetProductInfo() const;
  // The filter's own output pacing when it has one, else the instance's.
  DSP::IOutputDataSync& GetOutputDataSync();
  // After each block: advances the instance's own pacing (a filter with its
  // own advances it itself).
  void AdvanceOutputDataSync(int frames);

  // What the host adaptor uses per block.
  DSP::IFilter* GetFilter() { return m_filter; }
  const DSP::IFilter* GetFilter() const { return m_filter; }
  DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }
  CMIDIController& GetMIDIController() { return m_midiController; }
  const CMIDIController& GetMIDIController() const { return m_midiController; }
  // "Bypass" followed by the filter's parameter infos.
  ParamInfos& GetInputParamInfos() { return m_inputParamInfos; }
  const ParamInfos& GetInputParamInfos() const { return m_inputParamInfos; }
  // The filter's output parameter infos (none without a filter).
  ParamInfos& GetOutputParamInfos() { return *m_outputParamInfos; }
  const ParamInfos& GetOutputParamInfos() const { return *m_outputParamInfos; }
  // Taken by the host adaptor around the hand-over of output curves and
  // shared with the curve capture factories; never taken here.
  System::CCriticalSection& GetCurveLock() { return m_curveLock; }

  // What the presets, the editor and the tests reach.
  // The parameter objects given to Init; null before.
  InputParams* GetInputParams() const { return m_connections.GetInputParams(); }
  OutputParams* GetOutputParams() const { return m_connections.GetOutputParams(); }
  const IPluginGUIConnections& GetConnections() const { return m_connections; }
  IPluginGUI* GetGUI() { return m_gui; }
  CAudioPluginModel& GetPluginModel() { return m_pluginModel; }
  // The factory preset document, loaded at construction (empty, with root
  // "Presets", when the file could not be read).
  Serialization::CXmlDataObject& GetPresetBank() { return m_presetBank; }
  const Serialization::CXmlDataObject& GetPresetBank() const { return m_presetBank; }
  // The bank's presets when it was read, else the filter's built-in ones.
  Presets& GetPresets() { return *m_presets; }
  const Core::CCharString& GetProgramName() const { return m_programName; }
  void SetProgramName(const char* name) { m_programName = name; }
  Serialization::CIncrementalHistoryManager& GetHistory() { return m_history; }
  DataModel::CBool& GetMIDIInputDefault() { return m_midiInputDefault; }
  DataModel::CBool& GetMIDIOutputDefault() { return m_midiOutputDefault; }
  DataModel::CBool& GetAutomationOutputDefault() { return m_automationOutputDefault; }
  // The global settings; null when the static settings have none.
  CAudioPluginDefaultSettings* GetDefaultSettings() const;

private:
  using COwnParamInfos = CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo,
                                                           DataModel::Objects::IConstParamInfo>;
  using CInputParamInfos = Containers::TVectorMux<DataModel::Objects::IConstParamInfo>;

  void MirrorDefaultFlags();
  void OnInputCCSettingsChanged();
  void OnOutputCCSettingsChanged();
  void OnAutomationSettingsChanged();
  void CreatePresets();
  void DetachConnections();

  // First, so that it goes last, after the destructor has let go of the
  // settings; empty for settings that are not the instance's to keep.
  std::shared_ptr<IStaticSettings> m_staticSettingsClaim;
  DSP::IFilter* m_filter;
  IPluginGUI* m_gui;
  DSP::CFilterBypassManager m_bypassManager;
  COwnParamInfos m_ownParamInfos;
  CInputParamInfos m_inputParamInfos;
  ParamInfos* m_outputParamInfos;
  CGUIConnections m_connections;
  CAudioPluginModel m_pluginModel;
  DataModel::Objects::CProductInfo* m_productInfo = nullptr;
  CMIDIController m_midiController;
  DataModel::CBool m_midiInputDefault{true};
  DataModel::CBool m_midiOutputDefault{true};
  DataModel::CBool m_automationOutputDefault{true};
  // The three flags as the settings listeners read them, on whatever thread
  // changes the global settings: copied on every change of a flag.
  std::atomic<bool> m_followMIDIInput{true};
  std::atomic<bool> m_followMIDIOutput{true};
  std::atomic<bool> m_followAutomationOutput{true};
  Core::TCommand<CAudioPluginInternalsBase> m_flagsMirror{this, &CAudioPluginInternalsBase::MirrorDefaultFlags};
  Serialization::CXmlDataObject m_presetBank;
  Core::CCharString m_programName;
  Serialization::CIncrementalHistoryManager m_history;
  IStaticSettings* m_staticSettings;
  System::CCriticalSection m_curveLock;
  SetupValues* m_setupValues;
  Core::ICommand* m_inputCCSettingsListener = nullptr;
  Core::ICommand* m_outputCCSettingsListener = nullptr;
  Core::ICommand* m_automationSettingsListener = nullptr;
  DSP::COutputDataSync m_outputDataSync;
  std::unique_ptr<Presets> m_presets;
};

} // namespace Tessel::Audio::Plugin
