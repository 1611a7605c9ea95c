#pragma once

namespace Tessel::Audio::Plugin {

// The paths of the plug-in's files. Each getter returns a string owned by
// the object, empty (never null) when the path is unknown.
class IAudioPluginDataPath
{
public:
  virtual const char* GetModelPath() const = 0;
  virtual const char* GetSharedModelPath() const = 0;
  virtual const char* GetManualPath() const = 0;
  virtual const char* GetGlobalSettingsPath() const = 0;
  virtual const char* GetDefaultSkinPath() const = 0;
  virtual const char* GetFactoryPresetsPath() const = 0;
  virtual ~IAudioPluginDataPath() = default;
};

} // namespace Tessel::Audio::Plugin
