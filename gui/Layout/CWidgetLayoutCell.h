#pragma once

#include "gui/GUI/IWidget.h"
#include "gui/Layout/CGroupLayoutCell.h"

namespace Tessel::GUI {

// Ties a native widget to a layout: the layout decides where the cell goes
// and how big it is, and the cell moves, sizes, shows and hides its widget
// to match. Its size is fixed (automatic width and height off) and, unless
// SetFixedSize came first, taken from the widget on the first UpdateSize. A
// fixed length below 0 is 0; one at INT_MIN or INT_MAX (where a number
// beyond int's range saturates) is no length, and the widget's own stays.
// The cells added to it go into an inner group laid out over the widget's
// native area, in the widget's own coordinates. The cell never owns its
// widget; the widget must outlive the cell's layouts.
//
// Threads: the GUI thread.
class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
  // The margins, spacing and layout type are the inner group's.
  CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, int layoutType);
  ~CWidgetLayoutCell() override;

  // Empties the inner group.
  void Clear() override;
  void UpdateSize() override;
  void DoLayout(const Core::C2DRectangle& rectangle) override;
  void SetFixedSize(const Core::C2DSize& size) override;
  // The inner group's: what the cell's children see (alignment, margins,
  // spacing, layout type, insertion point) is the inner group's, whoever
  // asks, so that a published property acts on the cells it is about.
  void SetInternalAlignment(const std::pair<int, int>& alignment) override;
  void SetInternalHAlign(int align) override { m_innerGroup.SetInternalHAlign(align); }
  int GetInternalHAlign() const override { return m_innerGroup.GetInternalHAlign(); }
  void SetInternalVAlign(int align) override { m_innerGroup.SetInternalVAlign(align); }
  int GetInternalVAlign() const override { return m_innerGroup.GetInternalVAlign(); }
  void SetHMargin(int margin) override { m_innerGroup.SetHMargin(margin); }
  int GetHMargin() const override { return m_innerGroup.GetHMargin(); }
  void SetVMargin(int margin) override { m_innerGroup.SetVMargin(margin); }
  int GetVMargin() const override { return m_innerGroup.GetVMargin(); }
  void SetSpacing(int spacing) override { m_innerGroup.SetSpacing(spacing); }
  int GetSpacing() const override { return m_innerGroup.GetSpacing(); }
  void SetLayoutType(int layoutType) override { m_innerGroup.SetLayoutType(layoutType); }
  int GetLayoutType() const override { return m_innerGroup.GetLayoutType(); }
  void SetCurrentCell(Layout::ILayoutCell* cell) override { m_innerGroup.SetCurrentCell(cell); }
  Layout::ILayoutCell* GetCurrentCell() const override { return m_innerGroup.GetCurrentCell(); }
  Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* child, const Layout::CLayoutOptions& options,
                                  int owned) override;
  void RemoveCell(Layout::ILayoutCell* child, bool deleteIfOwned) override
  {
    m_innerGroup.RemoveCell(child, deleteIfOwned);
  }
  // Removes from the inner group, deleting the cell when the group owns it.
  virtual void RemoveChildCell(Layout::ILayoutCell* child);
  // The widget is shown only while both this flag and the cell's visibility
  // say so.
  virtual void SetWidgetVisible(bool visible);
  virtual bool IsWidgetVisible() const { return m_widgetVisible; }

  // With a native view, the widget is placed at the cell's origin plus the
  // reference's position in its host.
  void SetAttachedObject(IWidgetBase* reference) { m_reference = reference; }

private:
  IWidget* m_widget;
  IWidgetBase* m_reference = nullptr;
  Layout::CGroupLayoutCell m_innerGroup;
  bool m_fixedSizeSet = false;
  bool m_widgetVisible;
};

} // namespace Tessel::GUI
