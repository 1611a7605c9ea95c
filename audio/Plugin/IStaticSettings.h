#pragma once

#include "foundation/Containers/TIConstVector.h"

namespace Tessel::DataModel::Objects {
class IConstParamInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The process-wide settings that every plug-in instance shares: the global
// settings and the plug-in's file paths.
class IStaticSettings
{
public:
  using ParamInfos = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;

  // The first call in the process sizes the global settings to the plug-in's
  // parameter lists (the bypass first among the inputs), resets them to
  // their defaults and loads the settings file; later calls do nothing, and
  // concurrent first calls wait until the first has finished.
  virtual void Init(const ParamInfos& inputInfos, const ParamInfos& outputInfos) = 0;
  virtual CAudioPluginDefaultSettings* GetDefaultSettings() = 0;
  virtual const IAudioPluginDataPath* GetDataPaths() const = 0;
  virtual ~IStaticSettings() = default;
};

} // namespace Tessel::Audio::Plugin
