#pragma once

// Only pointers pass through the block: declarations are enough here.
namespace Tessel::Containers {
template <typename T>
class TIVector;
} // namespace Tessel::Containers

namespace Tessel::DataModel {
template <typename V, typename I>
class TICaptureObject;
template <typename V, typename I>
class TIConstCaptureObject;
class IBool;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class IConstParamInfo;
class IConstProductInfo;
class IConstCaptureCurveFactory;
} // namespace Tessel::DataModel::Objects

namespace Tessel::Core {
class CCharString;
} // namespace Tessel::Core

namespace Tessel::Serialization {
class ISerializable;
class IHistoryManager;
} // namespace Tessel::Serialization

namespace Tessel::Audio::DSP {
class IProcessInfo;
} // namespace Tessel::Audio::DSP

namespace Tessel::Audio::Plugin {

class IAudioPluginModel;
class IAudioPluginDefaultSettings;
class IAudioPluginDataPath;
class IMIDIController;
class IPreset;

// The block of pointers through which the editor and the plug-in model reach
// one plug-in instance. The block owns none of them; each may be null.
class IPluginGUIConnections
{
public:
  using InputParams =
      Containers::TIVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;
  using OutputParams =
      Containers::TIVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
  using CurveFactories = Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>;
  using Presets = Containers::TIVector<IPreset>;

  virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
  virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
  virtual InputParams* GetInputParams() const = 0;
  virtual OutputParams* GetOutputParams() const = 0;
  virtual CurveFactories* GetCurveFactories() const = 0;
  virtual IAudioPluginModel* GetPluginModel() const = 0;
  // The whole plug-in state, as stored in presets.
  virtual Serialization::ISerializable* GetPluginState() const = 0;
  virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
  virtual IMIDIController* GetMIDIController() const = 0;
  // The process-wide global settings.
  virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
  // Whether the instance follows the global MIDI input, MIDI output and
  // automation output settings.
  virtual DataModel::IBool* GetUseDefaultMIDIInput() const = 0;
  virtual DataModel::IBool* GetUseDefaultMIDIOutput() const = 0;
  virtual DataModel::IBool* GetUseDefaultAutomationOutput() const = 0;
  virtual Presets* GetFactoryPresets() const = 0;
  virtual const IAudioPluginDataPath* GetDataPaths() const = 0;
  // The name of the program (preset) the state holds. Whoever reads a
  // state changes it: read it there, or while that thread waits for the
  // editor's part of the state.
  virtual const Core::CCharString* GetProgramName() const = 0;
  virtual ~IPluginGUIConnections() = default;
};

} // namespace Tessel::Audio::Plugin
