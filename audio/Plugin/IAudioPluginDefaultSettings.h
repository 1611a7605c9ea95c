#pragma once

#include "audio/Plugin/IAutomationSetting.h"
#include "audio/Plugin/IMIDICCSetting.h"
#include "foundation/Containers/TIConstVector.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// The plug-in's per-user defaults, shared by every instance in the process:
// the editor's skin file and the default MIDI input, MIDI output and
// automation-output settings of every parameter. Every operation may be
// called from any thread. Each of the four groups has its own recursive
// lock; a group's change event is notified while its lock is held, so a
// listener may call back into a getter of the same group on its thread.
class IAudioPluginDefaultSettings
{
public:
  // Reads the per-user settings file, after putting every group back to its
  // defaults; a missing or damaged file leaves the defaults (logged).
  virtual void Load() = 0;
  // Writes the per-user settings file whole, or leaves the old one as it
  // was; false (logged) when it could not be written.
  virtual bool Save() = 0;

  // Stores a copy; null or empty stores the factory skin. Fires no event.
  virtual void SetSkinFile(const char* path) = 0;
  // Copy the given settings into the global ones, over the shorter of the
  // two lists, then notify the group's event once, changed or not.
  virtual void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) = 0;
  virtual void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) = 0;
  // Takes the enabled flags only.
  virtual void SetAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& settings) = 0;

  // A new[] copy of the absolute skin path, freed by the caller with delete[].
  virtual void GetSkinFile(char*& path) const = 0;
  // Copy the global settings into the given ones, over the shorter of the
  // two lists, through their setters: the targets fire their own events.
  virtual void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
  virtual void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
  virtual void GetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const = 0;
  // A new[] copy of the factory default skin path, freed with delete[].
  virtual void GetFactorySkinFile(char*& path) const = 0;

  // Write the default mapping into the given settings (as far as the
  // parameter lists reach). No lock is taken.
  virtual void ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
  virtual void ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
  virtual void ResetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const = 0;

  virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
  virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
  virtual Core::IEventProvider& GetAutomationSettingsChangedEvent() = 0;
  // Nothing notifies it: a new skin takes effect when an editor opens.
  virtual Core::IEventProvider& GetSkinFileChangedEvent() = 0;

  virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Tessel::Audio::Plugin
