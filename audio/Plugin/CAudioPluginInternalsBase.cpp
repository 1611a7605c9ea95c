/*
 * Wires one plug-in instance together and saves and loads its state. The constructor links filter,
 * shared settings, listeners and presets; Init then publishes pointers to them in one connection
 * block that the editor and the plug-in model read. Three default flags decide whether a MIDI or
 * automation list follows the shared settings: the settings listeners test atomic copies, while
 * saving and loading use the flags themselves. Init has to come before loading, or the bypass and
 * parameter keys are skipped. Teardown detaches editor and model, frees the owned objects and then
 * removes the listeners.
 */
#include "audio/Plugin/CAudioPluginInternalsBase.h"

#include <memory>
#include <type_traits>
#include <utility>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "audio/Plugin/CAudioPluginLegacyPresets.h"
#include "audio/Plugin/CAudioPluginXMLPresets.h"
#include "audio/Plugin/CInputParamsSerializer.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/MIDICCMapping.h"
#include "datamodel/Objects/CEnumToText.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TVectorDeSerializer.h"
#include "foundation/Serialization/TVectorSerializer.h"

namespace Tessel::Audio::Plugin {

namespace {

using CMIDICCVector = std::remove_reference_t<decltype(std::declval<CMIDIController::CMIDICCSettings&>().GetVector())>;
using CAutomationVector =
  std::remove_reference_t<decltype(std::declval<CMIDIController::CAutomationSettings&>().GetVector())>;

// DeSerialize compares stored versions with this same constant, so raising it to 3 would also make
// states saved as 2 skip their automation keys unless that test is changed too.
constexpr int kStateVersion = 2;
constexpr int kMaxHistorySteps = 128;
constexpr float kBypassRampMilliseconds = 10.0f;
// The block length announced to the bypass manager at set-up: blocks up to it
// never allocate there. Hosts use far shorter ones; a longer block grows the
// buffers when it first arrives (see CFilterBypassManagerBase).
constexpr int kReservedBlockFrames = 8192;
constexpr const char* kListItemName = "setting";
constexpr const char* kProgramNameOnCreation = "User";
// Differs from the creation name: a new instance is called "User", and becomes "Default" after
// loading a state without a name.
constexpr const char* kProgramNameWhenMissing = "Default";

// The controller's collections seen as what they are, for the list
// (de)serialisers.
const CMIDICCVector& VectorOf(const Containers::TIConstVector<IMIDICCSetting>& settings)
{
  // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so these four overloads
  // accept only the controller's own concrete collections.
  return dynamic_cast<const CMIDIController::CMIDICCSettings&>(settings).GetVector();
}
CMIDICCVector& VectorOf(Containers::TIVector<IMIDICCSetting>& settings)
{
  return dynamic_cast<CMIDIController::CMIDICCSettings&>(settings).GetVector();
}
const CAutomationVector& VectorOf(const Containers::TIConstVector<IAutomationSetting>& settings)
{
  return dynamic_cast<const CMIDIController::CAutomationSettings&>(settings).GetVector();
}
CAutomationVector& VectorOf(Containers::TIVector<IAutomationSetting>& settings)
{
  return dynamic_cast<CMIDIController::CAutomationSettings&>(settings).GetVector();
}

// Tells a key that is absent from one whose object failed to read: reading
// forwards to the target and remembers that it happened.
class CReadTracker : public virtual Serialization::IDeSerialize
{
public:
  explicit CReadTracker(Serialization::IDeSerialize& target) : m_target(target) {}

  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    // Set before forwarding, so an object that is present but fails to read still counts as found
    // and is not read a second time as empty.
    m_found = true;
    return m_target.DeSerialize(stream);
  }

  // Reads the object under the key into the target, or an empty object when
  // the key is absent.
  static void ReadOrEmpty(const Serialization::IReadDataStream& stream, const char* key,
                          Serialization::IDeSerialize& target)
  {
    CReadTracker tracker(target);
    stream.ReadObject(key, tracker);
    if (!tracker.m_found)
    {
      // Reading an empty object runs the target's own handling of missing keys. Skipping the call
      // would leave the target with whatever it held before the load.
      const Serialization::CMemDataObject empty;
      target.DeSerialize(empty);
    }
  }

private:
  Serialization::IDeSerialize& m_target;
  bool m_found = false;
};

const DataModel::Objects::CProductInfo& GetEmptyProductInfo()
{
  // Built on first use and then shared, so GetProductInfo can return a reference that stays valid
  // after the call.
  static const DataModel::Objects::CProductInfo info("", "", "", "");
  return info;
}

CAudioPluginInternalsBase::ParamInfos& GetNoParamInfos()
{
  // Stands in for the output list when there is no filter, which keeps m_outputParamInfos from
  // being null. Instances share this one collection, so nothing may be added to it.
  static CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> none;
  return none;
}

template <typename TVector>
bool WriteList(Serialization::IWriteDataStream& stream, const char* key, const TVector& vector)
{
  const Serialization::TVectorSerializer<TVector> list(&vector, kListItemName);
  return stream.WriteObject(key, list);
}

template <typename TVector>
void ReadList(const Serialization::IReadDataStream& stream, const char* key, TVector& vector)
{
  // The result of ReadObject is not passed on: a list that cannot be read does not stop the rest
  // of the state from loading.
  Serialization::TVectorDeSerializer<TVector> list(&vector, kListItemName);
  stream.ReadObject(key, list);
}

// A use-global flag of the state (true when absent) into flag; its value.
bool ReadUseDefault(const Serialization::IReadDataStream& stream, const char* key, DataModel::CBool& flag)
{
  // The starting value is the answer for a missing key, so a state that lacks the flag follows the
  // shared settings.
  bool useDefault = true;
  stream.ReadBool(key, useDefault);
  flag.SetValue(useDefault);
  return useDefault;
}

} // namespace

// The aliasing constructor of std::shared_ptr pairs an empty owner with the raw pointer: get()
// returns staticSettings, but the use count is 0 and nothing is ever deleted through it. A
// shared_ptr made directly from the raw pointer would delete settings the instance does not own.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter, SetupValues* setupValues,
                                                     double defaultOutputRefreshRate, IPluginGUI* gui,
                                                     const DataModel::Objects::CProductInfo* productInfo,
                                                     IStaticSettings* staticSettings)
  // Borrowed: an empty claim that only points.
  : CAudioPluginInternalsBase(filter, setupValues, defaultOutputRefreshRate, gui, productInfo,
                              std::shared_ptr<IStaticSettings>(std::shared_ptr<IStaticSettings>(), staticSettings))
{
}

// Members are initialised in the order the header declares them, and later ones read earlier ones:
// m_midiController takes its sizes from both parameter lists, m_staticSettings its pointer from
// the claim. Reordering those declarations would read members not yet built. With a filter of 5
// inputs and 2 outputs, the input list counts 1 + 5 = 6 and the controller is given 6, 2 and 2.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter, SetupValues* setupValues,
                                                     double defaultOutputRefreshRate, IPluginGUI* gui,
                                                     const DataModel::Objects::CProductInfo* productInfo,
                                                     std::shared_ptr<IStaticSettings> staticSettings)
  : m_staticSettingsClaim(std::move(staticSettings)),
    m_filter(filter),
    m_gui(gui),
    m_ownParamInfos(1),
    m_inputParamInfos(&m_ownParamInfos, filter != nullptr ? &filter->GetInputParamInfos() : nullptr),
    m_outputParamInfos(filter != nullptr ? &filter->GetOutputParamInfos() : &GetNoParamInfos()),
    m_midiController(m_inputParamInfos.GetCount(), m_outputParamInfos->GetCount(), m_outputParamInfos->GetCount()),
    m_presetBank("Presets", Serialization::kTagKeys),
    m_programName(kProgramNameOnCreation),
    m_history(this),
    m_staticSettings(m_staticSettingsClaim.get()),
    m_setupValues(setupValues)
{
  // Fills the single own entry, which is index 0 of the combined input list, so the filter's
  // parameter k sits at index k + 1. Serialize and DeSerialize rely on bypass being at index 0.
  m_ownParamInfos.GetVector()[0] = DataModel::Objects::CParamInfo(
    0, 0.0f, 1.0f, 0.0f, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0), 1);

  // One command serves all three flags, since it copies all of them on any change. Flags and
  // atomics both start as true, so no first copy is needed.
  m_midiInputDefault.GetValueChangedEvent().AddListener(m_flagsMirror);
  m_midiOutputDefault.GetValueChangedEvent().AddListener(m_flagsMirror);
  m_automationOutputDefault.GetValueChangedEvent().AddListener(m_flagsMirror);

  CAudioPluginDefaultSettings* defaults = GetDefaultSettings();
  if (defaults != nullptr)
  {
    // The listeners are kept in members because the destructor needs the same pointers to remove
    // them. They are registered ahead of m_staticSettings->Init, so a change event raised while
    // the settings load would already reach this instance.
    m_inputCCSettingsListener =
      new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnInputCCSettingsChanged);
    defaults->GetInputCCSettingsChangedEvent().AddListener(m_inputCCSettingsListener);
    m_outputCCSettingsListener =
      new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnOutputCCSettingsChanged);
    defaults->GetOutputCCSettingsChangedEvent().AddListener(m_outputCCSettingsListener);
    m_automationSettingsListener =
      new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnAutomationSettingsChanged);
    defaults->GetAutomationSettingsChangedEvent().AddListener(m_automationSettingsListener);
  }

  if (productInfo != nullptr)
    m_productInfo = new DataModel::Objects::CProductInfo(*productInfo);

  m_history.SetMaxStatesCount(kMaxHistorySteps);

  // Every instance gives its rate before the first one loads the settings
  // file, which may hold another.
  if (defaults != nullptr)
    defaults->SetDefaultOutputRefreshRate(defaultOutputRefreshRate);
  // Takes both parameter lists, so the bypass entry must have been filled in before this point.
  if (m_staticSettings != nullptr)
    m_staticSettings->Init(m_inputParamInfos, *m_outputParamInfos);
  double refreshRate = defaultOutputRefreshRate;
  if (defaults != nullptr)
  {
    // The three default flags start as true, so the controller begins with the shared lists. The
    // rate is also read back only now, after Init: with 30 passed in and 20 held by the settings,
    // 20 is used.
    defaults->GetInputCCSettings(m_midiController.GetInputCCSettings());
    defaults->GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    defaults->GetAutomationSettings(m_midiController.GetAutomationSettings());
    refreshRate = defaults->GetOutputRefreshRate();
  }

  // Both pacing objects get the rate, although GetOutputDataSync returns the filter's own whenever
  // there is one.
  m_outputDataSync.SetRefreshRate(refreshRate);
  if (m_filter != nullptr && m_filter->GetOutputDataSync() != nullptr)
    m_filter->GetOutputDataSync()->SetRefreshRate(refreshRate);

  // Comes last because it asks the static settings for their data paths and hands this to the
  // preset object, which should find the other members set up.
  CreatePresets();
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
  // Editor and model let go of the connection block first, as it holds pointers into the filter
  // and the product info that are deleted next.
  DetachConnections();
  delete m_gui;
  m_gui = nullptr;
  delete m_filter;
  m_filter = nullptr;
  delete m_productInfo;
  delete m_setupValues;
  m_presets.reset();
  if (CAudioPluginDefaultSettings* defaults = GetDefaultSettings())
  {
    // The shared settings can outlive this instance, and a listener left behind would call into a
    // destroyed object. The claim is released only after this body, so the settings can still be
    // reached here.
    defaults->GetInputCCSettingsChangedEvent().RemoveListener(m_inputCCSettingsListener, true);
    defaults->GetOutputCCSettingsChangedEvent().RemoveListener(m_outputCCSettingsListener, true);
    defaults->GetAutomationSettingsChangedEvent().RemoveListener(m_automationSettingsListener, true);
  }
  // m_flagsMirror is declared after the flags and is therefore destroyed before them; removing it
  // here keeps their events from pointing at a dead command.
  m_midiInputDefault.GetValueChangedEvent().RemoveListener(&m_flagsMirror);
  m_midiOutputDefault.GetValueChangedEvent().RemoveListener(&m_flagsMirror);
  m_automationOutputDefault.GetValueChangedEvent().RemoveListener(&m_flagsMirror);
}

void CAudioPluginInternalsBase::CreatePresets()
{
  // Both branches below create a preset object, which lets GetPresets dereference m_presets
  // without a check. A bank file that exists but fails to load ends in the legacy presets, just
  // like a missing one.
  const IAudioPluginDataPath* paths = m_staticSettings != nullptr ? m_staticSettings->GetDataPaths() : nullptr;
  const char* path = paths != nullptr ? paths->GetFactoryPresetsPath() : "";
  // An absent bank is the normal case for a plug-in without one: not logged.
  if (path[0] != '\0' && CoreUtilities::CFilePath::Exists(path) && m_presetBank.LoadFromFile(path))
    m_presets = std::make_unique<CAudioPluginXMLPresets>(this);
  else
    m_presets = std::make_unique<CAudioPluginLegacyPresets>(this);
}

CAudioPluginDefaultSettings* CAudioPluginInternalsBase::GetDefaultSettings() const
{
  return m_staticSettings != nullptr ? m_staticSettings->GetDefaultSettings() : nullptr;
}

void CAudioPluginInternalsBase::Init(InputParams* inputParams, OutputParams* outputParams,
                                     CurveFactories* curveFactories)
{
  // The block is filled completely before anyone receives it, since model and editor may read it
  // as soon as they are connected. It is given addresses of members, so it is of use only while
  // this instance lives.
  m_connections.SetProductInfo(&GetProductInfo());
  m_connections.SetProcessInfo(m_filter != nullptr ? &m_filter->GetProcessInfo() : nullptr);
  m_connections.SetInputParams(inputParams);
  m_connections.SetOutputParams(outputParams);
  m_connections.SetCurveFactories(curveFactories);
  m_connections.SetPluginModel(&m_pluginModel);
  m_connections.SetPluginState(this);
  m_connections.SetHistoryManager(&m_history);
  m_connections.SetMIDIController(&m_midiController);
  m_connections.SetDefaultSettings(GetDefaultSettings());
  m_connections.SetUseDefaultMIDIInput(&m_midiInputDefault);
  m_connections.SetUseDefaultMIDIOutput(&m_midiOutputDefault);
  m_connections.SetUseDefaultAutomationOutput(&m_automationOutputDefault);
  m_connections.SetFactoryPresets(m_presets.get());
  m_connections.SetDataPaths(m_staticSettings != nullptr ? m_staticSettings->GetDataPaths() : nullptr);
  m_connections.SetProgramName(&m_programName);

  // The model is connected ahead of the editor, so an editor that reaches for the model while
  // connecting finds it wired up.
  m_pluginModel.SetConnections(&m_connections);
  if (m_gui != nullptr)
    m_gui->Connect(&m_connections);
}

void CAudioPluginInternalsBase::SetSampleRate(double sampleRate, bool reset)
{
  m_outputDataSync.SetSampleRate(sampleRate);
  m_bypassManager.SetSampleRate(sampleRate);
  // At 48000 Hz, 10 ms corresponds to 480 frames. The rate and ramp are set even without a filter;
  // only the reservation and the filter's start are skipped then.
  m_bypassManager.SetRampTime(kBypassRampMilliseconds);
  if (m_filter != nullptr)
  {
    m_bypassManager.Reserve(*m_filter, kReservedBlockFrames);
    m_filter->Initialize(sampleRate, m_setupValues, reset);
  }
}

void CAudioPluginInternalsBase::Shutdown()
{
  DetachConnections();
}

void CAudioPluginInternalsBase::DetachConnections()
{
  // Runs from Shutdown and again from the destructor, so both receivers must accept null when
  // already detached. The block itself keeps its pointers: GetInputParams still returns the host's
  // objects afterwards, so the state must not be saved or loaded once the host has freed them.
  if (m_gui != nullptr)
    m_gui->Connect(nullptr);
  m_pluginModel.SetConnections(nullptr);
}

const DataModel::Objects::IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
  // Init stores the address of this result, so each branch has to return an object that lives on,
  // not a temporary.
  if (m_productInfo != nullptr)
    return *m_productInfo;
  if (m_filter != nullptr)
    return m_filter->GetProductInfo();
  return GetEmptyProductInfo();
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
  DSP::IOutputDataSync* own = m_filter != nullptr ? m_filter->GetOutputDataSync() : nullptr;
  return own != nullptr ? *own : m_outputDataSync;
}

void CAudioPluginInternalsBase::AdvanceOutputDataSync(int frames)
{
  // The same condition that makes GetOutputDataSync return the instance's own object, so what is
  // advanced here is what callers get there.
  if (m_filter == nullptr || m_filter->GetOutputDataSync() == nullptr)
    m_outputDataSync.Advance(frames);
}

void CAudioPluginInternalsBase::MirrorDefaultFlags()
{
  // Each store is atomic by itself, but the three are not updated as one group; each listener
  // reads only its own flag.
  m_followMIDIInput.store(m_midiInputDefault.GetValue());
  m_followMIDIOutput.store(m_midiOutputDefault.GetValue());
  m_followAutomationOutput.store(m_automationOutputDefault.GetValue());
}

void CAudioPluginInternalsBase::OnInputCCSettingsChanged()
{
  // GetDefaultSettings is used unchecked because this listener is registered only if the
  // constructor found settings. An instance with its own list ignores the event; the two handlers
  // below work alike.
  if (m_followMIDIInput.load())
    GetDefaultSettings()->GetInputCCSettings(m_midiController.GetInputCCSettings());
}

void CAudioPluginInternalsBase::OnOutputCCSettingsChanged()
{
  if (m_followMIDIOutput.load())
    GetDefaultSettings()->GetOutputCCSettings(m_midiController.GetOutputCCSettings());
}

void CAudioPluginInternalsBase::OnAutomationSettingsChanged()
{
  if (m_followAutomationOutput.load())
    GetDefaultSettings()->GetAutomationSettings(m_midiController.GetAutomationSettings());
}

bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool written = stream.WriteInt("version", kStateVersion);
  // The write stands to the left of &&, here and below, so it runs even after an earlier failure.
  // With written first, one false would skip the remaining keys.
  written = stream.WriteString("progName", m_programName) && written;

  if (InputParams* params = GetInputParams())
  {
    // An empty parameter list still writes the key, with 0.
    const float bypass = params->GetCount() > 0 ? params->GetAt(0).GetValue() : 0.0f;
    written = stream.WriteFloat("bypass", bypass) && written;
    const CInputParamsSerializer inputParams(params);
    written = stream.WriteObject("inputParams", inputParams) && written;
  }

  const bool midiInputDefault = m_midiInputDefault.GetValue();
  written = stream.WriteBool("MIDIInputDefault", midiInputDefault) && written;
  // A following instance stores just the flag, so on loading it takes the shared settings of that
  // moment, not those in force when it was saved.
  if (!midiInputDefault)
    written = WriteList(stream, "MIDIInputSettings", VectorOf(m_midiController.GetInputCCSettings())) && written;

  const bool midiOutputDefault = m_midiOutputDefault.GetValue();
  written = stream.WriteBool("MIDIOutputDefault", midiOutputDefault) && written;
  if (!midiOutputDefault)
    written = WriteList(stream, "MIDIOutputSettings", VectorOf(m_midiController.GetOutputCCSettings())) && written;

  if (m_gui != nullptr)
    written = stream.WriteObject("GUI", *m_gui) && written;
  written = stream.WriteObject("model", m_pluginModel) && written;

  const bool automationOutputDefault = m_automationOutputDefault.GetValue();
  written = stream.WriteBool("AutomationOutputDefault", automationOutputDefault) && written;
  if (!automationOutputDefault)
    written =
      WriteList(stream, "AutomationOutputSettings", VectorOf(m_midiController.GetAutomationSettings())) && written;
  return written;
}

bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
  int version = 0;
  stream.ReadInt("version", version);

  char* programName = nullptr;
  // Attach takes the string ReadString produced; the literal fallback is assigned instead, as it
  // is not memory that can be given away.
  if (stream.ReadString("progName", programName))
    m_programName.Attach(programName);
  else
    m_programName = kProgramNameWhenMissing;

  if (InputParams* params = GetInputParams())
  {
    if (params->GetCount() > 0)
    {
      CInputParamsSerializer::Param& bypass = params->GetAt(0);
      // Starting from the parameter's default makes a missing key reset bypass instead of leaving
      // the value from before the load.
      float value = bypass.GetInfo().GetDefault();
      stream.ReadFloat("bypass", value);
      CInputParamsSerializer::SetStoredValue(bypass, value);
    }
    CInputParamsSerializer inputParams(params);
    CReadTracker::ReadOrEmpty(stream, "inputParams", inputParams);
  }

  CAudioPluginDefaultSettings* defaults = GetDefaultSettings();

  // Needed even if the flag was false before: setting it to true only updates the atomic copies
  // and brings in no settings, so without this call the old list would stay. A state with its own
  // list then reads it into the same collection.
  if (defaults != nullptr)
    defaults->GetInputCCSettings(m_midiController.GetInputCCSettings());
  if (!ReadUseDefault(stream, "MIDIInputDefault", m_midiInputDefault))
  {
    ReadList(stream, "MIDIInputSettings", VectorOf(m_midiController.GetInputCCSettings()));
    // Applies only to a list read from the state; the shared settings are taken over as they are.
    LimitMIDICCInputRanges(m_midiController.GetInputCCSettings(), m_inputParamInfos);
  }

  if (defaults != nullptr)
    defaults->GetOutputCCSettings(m_midiController.GetOutputCCSettings());
  if (!ReadUseDefault(stream, "MIDIOutputDefault", m_midiOutputDefault))
    ReadList(stream, "MIDIOutputSettings", VectorOf(m_midiController.GetOutputCCSettings()));

  // A state saved without an editor has no such key, so an editor present now reads an empty
  // object instead of being passed over.
  if (m_gui != nullptr)
    CReadTracker::ReadOrEmpty(stream, "GUI", *m_gui);
  CReadTracker::ReadOrEmpty(stream, "model", m_pluginModel);

  if (defaults != nullptr)
    defaults->GetAutomationSettings(m_midiController.GetAutomationSettings());
  // For older states the && below stops before the flag is read, so it must be set here or it
  // would keep its previous value. Version 1 gives 1 >= 2, false, and the instance follows the
  // shared settings; a missing version stays 0 and does the same. Version 2 with a stored false
  // goes on to read the list.
  m_automationOutputDefault.SetValue(true);
  if (version >= kStateVersion && !ReadUseDefault(stream, "AutomationOutputDefault", m_automationOutputDefault))
    ReadList(stream, "AutomationOutputSettings", VectorOf(m_midiController.GetAutomationSettings()));
  return true;
}

} // namespace Tessel::Audio::Plugin
