#pragma once

#include <utility>

#include "gui/Layout/ILayoutCell.h"
#include "gui/Layout/ILayoutOptions.h"

namespace Tessel::Layout {

class CLayoutOptions;

// A cell that arranges child cells. Children are kept in layout order; an
// insertion point (normally the end) says where AddCell puts the next one.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
  ~IGroupLayoutCell() override = default;
  // Adds the child before the insertion point with a copy of the options;
  // with owned = 1 the group deletes the child. Answers the group's copy of
  // the options (changing it re-lays out the group), null for a null child.
  virtual ILayoutOptions* AddCell(ILayoutCell* child, const CLayoutOptions& options, int owned) = 0;
  // Takes the child out, deleting it when owned and asked to; the insertion
  // point goes to the end either way.
  virtual void RemoveCell(ILayoutCell* child, bool deleteIfOwned) = 0;
  // Insertion point just after the cell; null: the front; a stranger: the end.
  virtual void SetCurrentCell(ILayoutCell* cell) = 0;
  // The child just before the insertion point, or null.
  virtual ILayoutCell* GetCurrentCell() const = 0;
  virtual void SetAutoWidth(bool automatic) = 0;
  virtual void SetAutoHeight(bool automatic) = 0;
  virtual void SetFixedSize(const Core::C2DSize& size) = 0;
  // Horizontal, vertical.
  virtual void SetInternalAlignment(const std::pair<int, int>& alignment) = 0;
  virtual void SetInternalHAlign(int align) = 0;
  virtual int GetInternalHAlign() const = 0;
  virtual void SetInternalVAlign(int align) = 0;
  virtual int GetInternalVAlign() const = 0;
  virtual void SetHMargin(int margin) = 0;
  virtual int GetHMargin() const = 0;
  virtual void SetVMargin(int margin) = 0;
  virtual int GetVMargin() const = 0;
};

} // namespace Tessel::Layout
