#pragma once

#include <memory>

#include "foundation/Core/IEventProvider.h"
#include "gui/GUI/ICreatableWidget.h"

namespace Tessel::Graphics {
class I2DGraphics;
} // namespace Tessel::Graphics

namespace Tessel::SkinEngine {

class ISkinUI;

// The native widget in which one skin runs, as the skin's root element
// sets it up: what the skin says of itself, how the parsing report is
// shown, its refresh priority, background and opacity, and the skin data
// that owns what the build makes. The skin publishes the opacity and the
// loaded state as the model objects "window.opacity" and "window.loaded".
//
// Threads: the GUI thread.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
  ~ISkinWindow() override = default;

  // The texts are copied; null clears one.
  virtual void SetSkinAuthor(const char* author) = 0;
  virtual void SetSkinComment(const char* comment) = 0;
  virtual void SetSkinName(const char* name) = 0;
  // The version of the skin language that the skin asks for, and the one
  // that this engine speaks.
  virtual void SetRequiredEngineVersion(const char* version) = 0;
  virtual void SetEngineVersion(const char* version) = 0;
  // Whether the parsing report shows information messages, and warnings.
  virtual void SetShowInfo(bool show) = 0;
  virtual void SetShowWarnings(bool show) = 0;
  // Owns everything the skin builds, with the skin model.
  virtual ISkinUI& GetSkinUI() = 0;
  // 0 none, 1 normal, 2 high.
  virtual void SetRefreshPriority(int priority) = 0;
  // The skin is parsed and running; the event fires at every change.
  virtual bool IsLoaded() const = 0;
  virtual Core::IEventProvider& GetLoadedEvent() = 0;
  // Drawn under the children and sized with the window; the previous one
  // is deleted.
  virtual void SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) = 0;
  // 0 to 1.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
};

} // namespace Tessel::SkinEngine
