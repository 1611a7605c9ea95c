#pragma once

#include "foundation/Core/CDirty.h"
#include "foundation/Core/CEventProvider.h"
#include "gui/Layout/ILayoutCell.h"

namespace Tessel::Layout {

// What every cell keeps: its rectangle, parent, visibility, dirty flag and
// size-changed event, and the re-layout that follows a change.
//
// A cell is created dirty with layout disabled: changes only mark cells
// dirty until the owner enables layout on the finished tree. From then on
// every change that can move or resize something lays out again at once.
// Destroying a cell does not detach it: whoever destroys it takes it out of
// its parent first.
//
// Threads: the GUI thread.
class CLayoutCell : public virtual ILayoutCell
{
public:
  CLayoutCell();
  CLayoutCell(const CLayoutCell&) = delete;
  CLayoutCell& operator=(const CLayoutCell&) = delete;
  ~CLayoutCell() override = default;

  Core::C2DSize GetSize() const override { return Core::C2DSize(m_rectangle.width, m_rectangle.height); }
  Core::IEventProvider& GetSizeChangedEvent() override { return m_changed; }
  // On a change: stores, marks the cell dirty and fires the event.
  void SetSize(const Core::C2DSize& size) override;
  void Layout(const Core::C2DRectangle& rectangle) override;
  void UpdateLayout() override;
  bool HasParent() const override { return m_parent != nullptr; }
  void SetParent(IGroupLayoutCell* parent) override { m_parent = parent; }
  void Detach() override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  bool IsReallyVisible() const override;
  void EnableLayout(bool enable) override;
  bool IsLayoutEnabled() const override { return m_layoutEnabled; }
  // A cell whose size or visibility changed has its parent lay out again
  // (this cell included); otherwise it lays out its own content in place.
  void Invalidate() override;

protected:
  Core::C2DPoint GetOrigin() const { return Core::C2DPoint(m_rectangle.x, m_rectangle.y); }
  void SetOrigin(const Core::C2DPoint& origin);
  Core::CDirty& GetDirty() { return m_dirty; }

private:
  Core::CDirty m_dirty;
  Core::C2DRectangle m_rectangle;
  IGroupLayoutCell* m_parent = nullptr;
  Core::CEventProvider m_changed;
  bool m_layoutEnabled = false;
  bool m_visible = true;
  bool m_visibilityChanged = false;
};

} // namespace Tessel::Layout
