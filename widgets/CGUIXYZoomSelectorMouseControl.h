#pragma once

#include "foundation/Core/C2DPoint.h"
#include "widgets/CMouseCoordinatesMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

class CGUIXYZoomSelector;

// The zoom selector's mouse: a left drag draws the selection, and its
// release zooms the view so that the selection fills it, writing the x and
// y zoom and offset parameters in one gesture; Alt-click or the right
// button resets those four, also in one gesture. The four are always taken
// in the order x zoom, y zoom, x offset, y offset. Like the XY pad it also
// writes the pointer's place into the x and y parameters, on moves and on
// drags alike.
//
// The view shown is read from the x and y controls' zoom and offset (the
// skin gives them the graph's). The release point is kept inside the
// pixels of the whole range in that view, and only an axis of more than
// one pixel zooms; a zoom parameter limited to exactly 1 leaves its offset
// alone. The zoom parameters' ranges are the only limit on the zoom.
//
// Threads: the GUI thread.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
  // The selector owns the control and outlives it; its controls and drawer
  // must exist already. next is not owned.
  CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& selector);

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;

private:
  // On the four zoom and offset controls, in their order.
  void BeginCaptures();
  void ResetToDefaults();
  void EndCaptures();
  // Zooms to the selection from the press to release (the pad is at least
  // 2 by 2 pixels).
  void ZoomTo(Core::C2DPoint release);

  CGUIXYZoomSelector& m_selector;
  Core::C2DPoint m_dragStart;
  bool m_dragging = false;
};

} // namespace Tessel::DataModel::GUIWidgets
