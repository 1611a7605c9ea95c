#pragma once

#include "gui/GUI/ILightWidget.h"
#include "gui/Layout/CGroupLayoutCell.h"

namespace Tessel::GUI {

// Ties a light widget to a layout, as CWidgetLayoutCell does a native one:
// the cell moves, sizes (through the widget's graphics), shows and hides its
// widget. Its size is fixed, taken from the widget's graphics on the first
// UpdateSize unless SetFixedSize came first. Cells added to it are laid out
// relative to the light widget. The cell never owns its widget.
//
// Threads: the GUI thread.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
  CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing, int layoutType);

  void UpdateSize() override;
  void DoLayout(const Core::C2DRectangle& rectangle) override;
  void SetFixedSize(const Core::C2DSize& size) override;
  // The widget is shown only while both this flag and the cell's visibility
  // say so.
  virtual void SetWidgetVisible(bool visible);
  virtual bool IsWidgetVisible() const { return m_widgetVisible; }

private:
  ILightWidget* m_widget;
  bool m_fixedSizeSet = false;
  bool m_widgetVisible;
};

// The part of a light widget that its ancestors leave visible, in the
// coordinates of its host.
Core::C2DRectangle GetLightWidgetVisibleRect(ILightWidget& widget);

} // namespace Tessel::GUI
