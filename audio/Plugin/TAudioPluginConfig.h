#pragma once

#include <mutex>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "audio/Plugin/IStaticSettings.h"

namespace Tessel::Audio::Plugin {

// The static settings over the data paths TPaths (an IAudioPluginDataPath
// computed by its default constructor), which the global settings use.
template <typename TPaths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
  TAudioPluginConfig() = default;
  TAudioPluginConfig(const TAudioPluginConfig&) = delete;
  TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

  void Init(const ParamInfos& inputInfos, const ParamInfos& outputInfos) override
  {
    // Hosts may build instances on several threads.
    std::call_once(m_initialized, [&] {
      m_defaultSettings.SetParamInfos(inputInfos, outputInfos);
      m_defaultSettings.Load();
    });
  }

  CAudioPluginDefaultSettings* GetDefaultSettings() override { return &m_defaultSettings; }
  const IAudioPluginDataPath* GetDataPaths() const override { return &m_dataPaths; }

private:
  std::once_flag m_initialized;
  TPaths m_dataPaths;
  CAudioPluginDefaultSettings m_defaultSettings{&m_dataPaths};
};

} // namespace Tessel::Audio::Plugin
