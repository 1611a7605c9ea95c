/*
 * Stores six path strings and exposes them through the data path interface as plain C strings.
 * Derived classes write the protected members; callers only read, and must not keep a pointer past
 * the object's life.
 */
#pragma once

#include "audio/Plugin/IAudioPluginDataPath.h"
#include "foundation/Core/CCharString.h"

namespace Tessel::Audio::Plugin {

// The six paths, empty until a derived class fills them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
  CAudioPluginFilePathsBase() = default;
  ~CAudioPluginFilePathsBase() override;

  const char* GetModelPath() const override { return m_modelPath; }
  const char* GetSharedModelPath() const override { return m_sharedModelPath; }
  const char* GetManualPath() const override { return m_manualPath; }
  const char* GetGlobalSettingsPath() const override { return m_globalSettingsPath; }
  const char* GetDefaultSkinPath() const override { return m_defaultSkinPath; }
  // CreatePresets tests path[0] without a null check, so an unset path must come back as "".
  const char* GetFactoryPresetsPath() const override { return m_factoryPresetsPath; }

protected:
  Core::CCharString m_modelPath;
  Core::CCharString m_sharedModelPath;
  Core::CCharString m_manualPath;
  Core::CCharString m_globalSettingsPath;
  Core::CCharString m_defaultSkinPath;
  Core::CCharString m_factoryPresetsPath;
};

} // namespace Tessel::Audio::Plugin
