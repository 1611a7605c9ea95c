#pragma once

#include <atomic>

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IAudioPluginDefaultSettings.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/CMTEventProvider.h"

namespace Tessel::Audio::Plugin {

// The global settings, stored in the per-user file "global.pref" (the data
// paths' global settings path): an XML data object with root
// "GlobalSettings" holding, in this order,
//
//   "version"                  2
//   "skinFile"                 the skin path, relative to the plug-in's data
//                              folder when it lies inside it
//   "inputCCSettings"          the MIDI input settings  } each a list: "itemCount",
//   "outputCCSettings"         the MIDI output settings } then "item0", "item1" ...
//   "outputAutomationSettings" the automation settings  } (CMIDICCSetting,
//                                                          CAutomationSetting)
//
// A file may also hold "outputRefreshRate" (outputs per second), which is
// read and never written. Lists are read as far as the current parameter
// lists reach; their counts are not read. The min and max read for a MIDI
// input are limited to its parameter's range. A file of version 1 holds no
// automation settings: they stay at their defaults.
//
// Default mappings: MIDI input i listens on any channel (0) to controller i;
// past 128 inputs, input i goes to channel 1 + i / 128, controller i % 128.
// MIDI output i sends controller (i + 1) % 128 on channel 1 + (i + 1) / 128.
// Both span parameter i's range and start disabled (channels past 16 wrap to
// 1). Automation outputs start disabled.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
  using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
  using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;
  using ParamInfos = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;
  using CParamInfos =
      CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

  // The data paths are not owned (null: no skin path, no file). The skin
  // file starts as the factory default skin, the refresh rates at 20.
  explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPaths);
  CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
  CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
  ~CAudioPluginDefaultSettings() override;

  // Writes the file content; false when a write failed.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads what the stream holds over the current values; no group event
  // fires. False when a value was missing or unreadable.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  // Null: the global settings are not created by class GUID.
  virtual const char* GetClassGUID() const { return nullptr; }

  // Without a global settings path, Load and Save do nothing (Save: false).
  void Load() override;
  bool Save() override;

  void SetSkinFile(const char* path) override;
  void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) override;
  void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) override;
  void SetAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& settings) override;

  void GetSkinFile(char*& path) const override;
  void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
  void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
  void GetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const override;
  void GetFactorySkinFile(char*& path) const override;

  // The refresh rate last read from a file, else the default one.
  virtual double GetOutputRefreshRate() const { return m_outputRefreshRate.load(std::memory_order_relaxed); }

  void ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
  void ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
  void ResetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const override;

  // Every instance gives its own before the first one loads the file.
  virtual void SetDefaultOutputRefreshRate(double rate)
  {
    m_defaultOutputRefreshRate.store(rate, std::memory_order_relaxed);
  }
  virtual double GetDefaultOutputRefreshRate() const
  {
    return m_defaultOutputRefreshRate.load(std::memory_order_relaxed);
  }

  Core::IEventProvider& GetInputCCSettingsChangedEvent() override { return m_inputCCSettingsChanged; }
  Core::IEventProvider& GetOutputCCSettingsChangedEvent() override { return m_outputCCSettingsChanged; }
  Core::IEventProvider& GetAutomationSettingsChangedEvent() override { return m_automationSettingsChanged; }
  Core::IEventProvider& GetSkinFileChangedEvent() override { return m_skinFileChanged; }

  // Copies the parameter infos (the bypass first among the inputs), sizes
  // each group's settings to them, keeping existing settings, and writes the
  // default mapping into all of them.
  void SetParamInfos(const ParamInfos& inputInfos, const ParamInfos& outputInfos);

private:
  const char* GetSettingsPath() const;
  // Every group back to its default, each under its own lock; no event.
  void ResetAll();

  CMIDICCSettings m_inputCCSettings;
  CMIDICCSettings m_outputCCSettings;
  CAutomationSettings m_automationSettings;
  Core::CCharString m_skinFile;
  const IAudioPluginDataPath* m_dataPaths;
  System::CMTEventProvider m_inputCCSettingsChanged;
  System::CMTEventProvider m_outputCCSettingsChanged;
  System::CMTEventProvider m_automationSettingsChanged;
  System::CMTEventProvider m_skinFileChanged;
  CParamInfos m_inputInfos;
  CParamInfos m_outputInfos;
  // Mutable: the getters and Serialize are const.
  mutable System::CCriticalSection m_inputCCLock;
  mutable System::CCriticalSection m_outputCCLock;
  mutable System::CCriticalSection m_automationLock;
  mutable System::CCriticalSection m_skinFileLock;
  Core::CCharString m_dataFolder;
  std::atomic<double> m_outputRefreshRate{20.0};
  std::atomic<double> m_defaultOutputRefreshRate{20.0};
};

} // namespace Tessel::Audio::Plugin
