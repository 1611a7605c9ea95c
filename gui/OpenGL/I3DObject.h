#pragma once

#include "foundation/Core/IEventProvider.h"
#include "gui/OpenGL/C3DPoint.h"

namespace Tessel::GUI::OpenGL {

// A node of the tree that a 3D viewer draws: shown or hidden, with an
// opacity and a position, drawing itself and its children in its own
// translated frame, and announcing every change through its changed event,
// on which the viewer redraws.
class I3DObject
{
public:
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // The alpha of the object's own colours, normally 0 to 1.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
  // The translation of the object's frame within its parent's.
  virtual void SetPosition(const C3DPoint& position) = 0;
  // Draws the object and its visible children into the current GL context.
  // The caller tests the object's own visibility.
  virtual void Draw() = 0;
  // Takes ownership of the child, which must have no other parent.
  virtual void AddChild(I3DObject* child) = 0;
  // Gives the child back to the caller, no longer drawn nor followed;
  // ignores an object that is not a child of this one.
  virtual void RemoveChild(I3DObject* child) = 0;
  virtual Core::IEventProvider& GetChangedEvent() = 0;
  virtual ~I3DObject() = default;
};

} // namespace Tessel::GUI::OpenGL
