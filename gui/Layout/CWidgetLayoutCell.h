#pragma once

#include "gui/GUI/IWidget.h"
#include "gui/Layout/CGroupLayoutCell.h"

namespace Tessel::GUI {

// Ties a native widget to a layout: the layout decides where the cell goes
// and how big it is, and the cell moves, sizes, shows and hides its widget
// to match. Its size is fixed (automatic width and height off) and, unless
// SetFixedSize came first, taken from the widget on the first UpdateSize.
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
  // Aligns the inner group's content.
  void SetInternalAlignment(const std::pair<int, int>& alignment) override;
  void SetFixedSize(const Core::C2DSize& size) override;
  // Adds to the inner group.
  Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* child, const Layout::CLayoutOptions& options,
                                  int owned) override;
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
