#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "graphics/I2DSize.h"

namespace Tessel::Layout {

class IGroupLayoutCell;

// A node of a layout tree: a rectangle in the coordinates of the layout's
// root, placed by its parent group.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
  ~ILayoutCell() override = default;
  // Removes (and deletes the owned) children, for cells that have any.
  virtual void Clear() = 0;
  // UpdateSize, then DoLayout at the rectangle; only its origin counts.
  virtual void Layout(const Core::C2DRectangle& rectangle) = 0;
  // Layout at the cell's own rectangle.
  virtual void UpdateLayout() = 0;
  // Recomputes the cell's own size when it is dirty.
  virtual void UpdateSize() = 0;
  // Places the cell at the rectangle's origin and lays out its content.
  virtual void DoLayout(const Core::C2DRectangle& rectangle) = 0;
  virtual bool HasParent() const = 0;
  virtual void SetParent(IGroupLayoutCell* parent) = 0;
  // Leaves the parent group, which keeps the cell alive.
  virtual void Detach() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // Visible, and so is every ancestor.
  virtual bool IsReallyVisible() const = 0;
  virtual void EnableLayout(bool enable) = 0;
  virtual bool IsLayoutEnabled() const = 0;
  // Marks the cell dirty and, with layout enabled, lays it out again at once.
  virtual void Invalidate() = 0;
};

} // namespace Tessel::Layout
