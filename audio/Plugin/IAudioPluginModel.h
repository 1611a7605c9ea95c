#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::SkinEngine {
class ISkinModel;
} // namespace Tessel::SkinEngine

namespace Tessel::Audio::Plugin {

// The plug-in's own data model: an instance model with the objects of a
// shared model inside it. Both models live on the plug-in models' message-loop
// thread; other threads reach their objects only through thread proxies.
class IAudioPluginModel
{
public:
  // Null while no instance model is loaded.
  virtual const SkinEngine::ISkinModel* GetModel() const = 0;
  virtual SkinEngine::ISkinModel* GetModel() = 0;
  // Null while no shared model is set.
  virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
  virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
  // Raised when either model's state changes or a published plug-in object
  // changes, on the thread of that change.
  virtual Core::IEventProvider& GetStateChangedEvent() = 0;
  // Raised when either model's flagged state changes, and on the changes of
  // the published plug-in objects tied to it.
  virtual Core::IEventProvider& GetFlaggedStateChangedEvent() = 0;
  virtual ~IAudioPluginModel() = default;
};

} // namespace Tessel::Audio::Plugin
