/*
 * Gathers the pointers through which a plug-in's GUI reaches the rest of the plug-in. Values enter
 * either one by one through the setters or all together through CopyFrom, which the constructors,
 * the assignment and Clear share. The block neither creates nor deletes what it points to, so the
 * pointed-to objects must outlive every copy that is still in use. A copy is a snapshot: a pointer
 * set later in the source block does not reach copies made before.
 */
#pragma once

#include "audio/Plugin/IPluginGUIConnections.h"

namespace Tessel::Audio::Plugin {

// A plain block of connection pointers, all null when constructed; the
// plug-in core fills it, its users keep copies of it.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
  CGUIConnections() = default;
  // Takes every entry of the other block through its getters.
  explicit CGUIConnections(const IPluginGUIConnections& other) { CopyFrom(other); }
  // The constructor taking the interface does not count as a copy constructor, so this one is
  // needed to send copies through CopyFrom as well. The virtual base is default-constructed, and
  // the entries come from the other block's getters.
  CGUIConnections(const CGUIConnections& other) : IPluginGUIConnections() { CopyFrom(other); }
  CGUIConnections& operator=(const CGUIConnections& other)
  {
    CopyFrom(other);
    return *this;
  }

  // Works on any implementation of the interface, since it reads only through getters. Copying a
  // block onto itself changes nothing. A new entry must be added here too: otherwise copies would
  // miss it and Clear would leave its old pointer in place.
  void CopyFrom(const IPluginGUIConnections& other)
  {
    m_productInfo = other.GetProductInfo();
    m_processInfo = other.GetProcessInfo();
    m_inputParams = other.GetInputParams();
    m_outputParams = other.GetOutputParams();
    m_curveFactories = other.GetCurveFactories();
    m_pluginModel = other.GetPluginModel();
    m_pluginState = other.GetPluginState();
    m_historyManager = other.GetHistoryManager();
    m_midiController = other.GetMIDIController();
    m_defaultSettings = other.GetDefaultSettings();
    // The three switches are copied as pointers, so all copies share the same objects and a switch
    // flipped through one block is seen through the others.
    m_useDefaultMIDIInput = other.GetUseDefaultMIDIInput();
    m_useDefaultMIDIOutput = other.GetUseDefaultMIDIOutput();
    m_useDefaultAutomationOutput = other.GetUseDefaultAutomationOutput();
    m_factoryPresets = other.GetFactoryPresets();
    m_dataPaths = other.GetDataPaths();
    // Copies the pointer and not the text, so the string object has to stay alive as long as the
    // copies use it.
    m_programName = other.GetProgramName();
  }

  // Sets every entry to null.
  void Clear() { CopyFrom(CGUIConnections()); }

  const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return m_productInfo; }
  const DSP::IProcessInfo* GetProcessInfo() const override { return m_processInfo; }
  // Constness covers the block's own pointers only: a const block still hands out objects that can
  // be changed.
  InputParams* GetInputParams() const override { return m_inputParams; }
  OutputParams* GetOutputParams() const override { return m_outputParams; }
  CurveFactories* GetCurveFactories() const override { return m_curveFactories; }
  IAudioPluginModel* GetPluginModel() const override { return m_pluginModel; }
  Serialization::ISerializable* GetPluginState() const override { return m_pluginState; }
  Serialization::IHistoryManager* GetHistoryManager() const override { return m_historyManager; }
  IMIDIController* GetMIDIController() const override { return m_midiController; }
  IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_defaultSettings; }
  DataModel::IBool* GetUseDefaultMIDIInput() const override { return m_useDefaultMIDIInput; }
  DataModel::IBool* GetUseDefaultMIDIOutput() const override { return m_useDefaultMIDIOutput; }
  DataModel::IBool* GetUseDefaultAutomationOutput() const override { return m_useDefaultAutomationOutput; }
  Presets* GetFactoryPresets() const override { return m_factoryPresets; }
  const IAudioPluginDataPath* GetDataPaths() const override { return m_dataPaths; }
  const Core::CCharString* GetProgramName() const override { return m_programName; }

  // The setters just replace the pointer. The previous object is not released and nobody is
  // notified, so users holding a copy must copy again to see the new entry.
  void SetProductInfo(const DataModel::Objects::IConstProductInfo* value) { m_productInfo = value; }
  void SetProcessInfo(const DSP::IProcessInfo* value) { m_processInfo = value; }
  void SetInputParams(InputParams* value) { m_inputParams = value; }
  void SetOutputParams(OutputParams* value) { m_outputParams = value; }
  void SetCurveFactories(CurveFactories* value) { m_curveFactories = value; }
  void SetPluginModel(IAudioPluginModel* value) { m_pluginModel = value; }
  void SetPluginState(Serialization::ISerializable* value) { m_pluginState = value; }
  void SetHistoryManager(Serialization::IHistoryManager* value) { m_historyManager = value; }
  void SetMIDIController(IMIDIController* value) { m_midiController = value; }
  void SetDefaultSettings(IAudioPluginDefaultSettings* value) { m_defaultSettings = value; }
  void SetUseDefaultMIDIInput(DataModel::IBool* value) { m_useDefaultMIDIInput = value; }
  void SetUseDefaultMIDIOutput(DataModel::IBool* value) { m_useDefaultMIDIOutput = value; }
  void SetUseDefaultAutomationOutput(DataModel::IBool* value) { m_useDefaultAutomationOutput = value; }
  void SetFactoryPresets(Presets* value) { m_factoryPresets = value; }
  void SetDataPaths(const IAudioPluginDataPath* value) { m_dataPaths = value; }
  void SetProgramName(const Core::CCharString* value) { m_programName = value; }

private:
  // The null initialisers matter beyond construction, as Clear copies from a freshly constructed
  // block.
  const DataModel::Objects::IConstProductInfo* m_productInfo = nullptr;
  const DSP::IProcessInfo* m_processInfo = nullptr;
  InputParams* m_inputParams = nullptr;
  OutputParams* m_outputParams = nullptr;
  CurveFactories* m_curveFactories = nullptr;
  IAudioPluginModel* m_pluginModel = nullptr;
  Serialization::ISerializable* m_pluginState = nullptr;
  Serialization::IHistoryManager* m_historyManager = nullptr;
  IMIDIController* m_midiController = nullptr;
  IAudioPluginDefaultSettings* m_defaultSettings = nullptr;
  DataModel::IBool* m_useDefaultMIDIInput = nullptr;
  DataModel::IBool* m_useDefaultMIDIOutput = nullptr;
  DataModel::IBool* m_useDefaultAutomationOutput = nullptr;
  Presets* m_factoryPresets = nullptr;
  const IAudioPluginDataPath* m_dataPaths = nullptr;
  const Core::CCharString* m_programName = nullptr;
};

} // namespace Tessel::Audio::Plugin
