#pragma once

namespace Tessel::Audio::Plugin {

// One entry of the plug-in's factory preset list: a display name and the
// operation that puts the plug-in into that preset.
class IPreset
{
public:
  // The text stays valid until the next call on the same preset.
  virtual const char* GetName() const = 0;
  virtual void Apply() = 0;
  virtual ~IPreset() = default;
};

} // namespace Tessel::Audio::Plugin
