#pragma once

#include <list>

#include "gui/Layout/CBaseGroupLayoutCell.h"
#include "gui/Layout/CLayoutEntry.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::Layout {

// Children in a row (kLayoutHorizontal), a column (kLayoutVertical) or on
// top of each other (kLayoutStack), with spacing between consecutive
// children along the axis. Along the axis children follow each other unless
// their options give an explicit position; across it they take their own
// alignment. Width and height ratios share the group's inner size, flex
// weights its spare length along the axis (which a group only has when its
// length comes from outside: a fixed size, or its parent). Hidden children
// of rows and columns take no space; a stack still places them.
//
// Threads: the GUI thread.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
  CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, int layoutType);
  // Deletes the owned children; the others lose their link to the group.
  ~CGroupLayoutCell() override;

  ILayoutOptions* AddCell(ILayoutCell* child, const CLayoutOptions& options, int owned) override;
  void RemoveCell(ILayoutCell* child, bool deleteIfOwned) override;
  void SetCurrentCell(ILayoutCell* cell) override;
  ILayoutCell* GetCurrentCell() const override;
  // Empties the children too, owned or not, and deletes the owned ones.
  void Clear() override;
  void DoLayout(const Core::C2DRectangle& rectangle) override;
  // The children first, then the group.
  void EnableLayout(bool enable) override;
  void ComputeContentSize(bool recurse) override;

  // Virtual so that a cell that lays out an inner group can pass them on.
  virtual void SetSpacing(int spacing);
  virtual int GetSpacing() const { return m_spacing; }
  virtual void SetLayoutType(int layoutType);
  virtual int GetLayoutType() const { return m_layoutType; }

private:
  using Entries = std::list<CLayoutEntry>;

  void ComputeRowSize(bool recurse, bool horizontal);
  void ComputeStackSize(bool recurse);
  void ApplyRatios(const Core::C2DSize& size, float& flexSum);
  void ApplyFlex(const Core::C2DSize& size, float flexSum);
  void PlaceInLine(const Core::C2DPoint& origin, const Core::C2DSize& size, bool horizontal);
  void PlaceInStack(const Core::C2DPoint& origin, const Core::C2DSize& size);

  Entries m_entries;
  Entries::iterator m_insertion;
  int m_spacing;
  int m_layoutType;
};

} // namespace Tessel::Layout
