#pragma once

#include "foundation/Containers/TI2WaysIterator.h"
#include "foundation/Core/TIValue.h"
#include "graphics/I2DGraphics.h"
#include "gui/GUI/IWidgetBase.h"

namespace Tessel::GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

// A widget without a view of its own, in a tree whose root a native widget
// (its host) draws and feeds with input. Children are drawn in order, the
// last on top.
class ILightWidget : public virtual IWidgetBase
{
public:
  // The root's host; null outside a hosted tree.
  virtual IWidget* GetHost() = 0;
  virtual IInputManager* GetInputManager() = 0;
  // Makes the widget a root hosted by the native widget.
  virtual void SetHost(IWidget* host, IInputManager* manager) = 0;
  virtual ILightWidget* GetParent() = 0;
  virtual void SetParent(ILightWidget* parent, bool owned) = 0;
  virtual void AddChild(ILightWidget* child, bool owned) = 0;
  // The child stays alive; answers whether it was owned.
  virtual bool RemoveChild(ILightWidget* child) = 0;
  virtual void RemoveAllChildren() = 0;
  // A new iterator over the children, deleted by the caller.
  virtual Containers::TI2WaysIterator<ILightWidget>* GetChildren() = 0;
  virtual Graphics::I2DGraphics* GetGraphics() = 0;
  virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
  // Draws the widget and its subtree.
  virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
  // The targets the host sends input to.
  virtual IKeyboardTarget& GetKeyboardTarget() = 0;
  virtual IMouseTarget& GetMouseTarget() = 0;
  virtual Core::TIValue<EWidgetState>& GetState() = 0;
  // Drawing through an off-screen bitmap.
  virtual void SetBuffered(bool buffered) = 0;
  virtual bool IsBuffered() const = 0;
};

} // namespace Tessel::GUI
