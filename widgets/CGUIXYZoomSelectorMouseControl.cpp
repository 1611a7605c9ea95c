#include "widgets/CGUIXYZoomSelectorMouseControl.h"

#include <algorithm>
#include <array>

#include "gui/GUI/EModifier.h"
#include "gui/GUI/IMouseEvent.h"
#include "widgets/CGUIXYZoomSelector.h"
#include "widgets/PixelCoordinates.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Controls::CParamControl;

// A release coordinate kept within the pixels that the whole range takes
// in the current view of an axis of length pixels. offset counts from the
// axis's start: the y axis, which points up, passes 1 - its offset.
int ClampToRange(int coordinate, int length, float zoom, float offset)
{
  const float last = static_cast<float>(length - 1);
  coordinate = std::max(coordinate, RoundPixel(last * (1.0f - zoom) * offset));
  return std::min(coordinate, RoundPixel(last * ((1.0f - zoom) * offset + zoom)));
}

// The zoom factor that makes a selection of extent pixels fill an axis of
// length pixels; 1 for a selection of one pixel or none.
float ZoomFactor(int length, int extent)
{
  return extent > 1 ? static_cast<float>(length) / static_cast<float>(extent) : 1.0f;
}

// The offset that puts the point at position centre of the current view
// (zoom, offset) in the middle of the view at newZoom (not 1).
float CenteringOffset(double centre, float zoom, float offset, float newZoom)
{
  const float full = static_cast<float>(((zoom - 1.0f) * offset + centre) / zoom);
  return static_cast<float>((full * newZoom - 0.5) / (newZoom - 1.0f));
}

// The four controls a zoom gesture edits, in their order.
std::array<CParamControl*, 4> ZoomAndOffsetControls(CGUIXYZoomSelector& selector)
{
  return {&selector.GetXZoomControl(), &selector.GetYZoomControl(), &selector.GetXOffsetControl(),
          &selector.GetYOffsetControl()};
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& selector)
  : CMouseCoordinatesMouseControl(next, *selector.GetGraphics(), selector.GetXControl(), selector.GetYControl()),
    m_selector(selector)
{
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  if (event.IsModifierDown(GUI::kModifierOption))
  {
    BeginCaptures();
    ResetToDefaults();
    EndCaptures();
  }
  else
  {
    m_dragging = true;
    m_dragStart = event.GetPosition();
    m_selector.GetGraphics()->SetRectangle(Core::C2DRectangle(m_dragStart, m_dragStart));
    BeginCaptures();
  }
  CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
  if (m_dragging)
  {
    Core::C2DRectangle selection(m_dragStart, event.GetPosition());
    selection.Normalize();
    m_selector.GetGraphics()->SetRectangle(selection);
  }
  // Written as on a move, and passed on as one.
  CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  if (m_dragging)
  {
    m_dragging = false;
    const Core::C2DSize size = GetSizeSource().GetSize();
    if (size.width > 1 && size.height > 1)
      ZoomTo(event.GetPosition());
    EndCaptures();
    m_selector.GetGraphics()->SetRectangle(Core::C2DRectangle(event.GetPosition(), Core::C2DSize()));
  }
  CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
  BeginCaptures();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&)
{
  ResetToDefaults();
  EndCaptures();
}

void CGUIXYZoomSelectorMouseControl::BeginCaptures()
{
  for (CParamControl* control : ZoomAndOffsetControls(m_selector))
    control->BeginCapture();
}

void CGUIXYZoomSelectorMouseControl::ResetToDefaults()
{
  for (CParamControl* control : ZoomAndOffsetControls(m_selector))
    control->ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::EndCaptures()
{
  for (CParamControl* control : ZoomAndOffsetControls(m_selector))
    control->EndCapture();
}

void CGUIXYZoomSelectorMouseControl::ZoomTo(Core::C2DPoint release)
{
  const Core::C2DSize size = GetSizeSource().GetSize();
  const float xZoom = GetXControl().GetZoom();
  const float xOffset = GetXControl().GetOffset();
  const float yZoom = GetYControl().GetZoom();
  const float yOffset = GetYControl().GetOffset();

  release.x = ClampToRange(release.x, size.width, xZoom, xOffset);
  release.y = ClampToRange(release.y, size.height, yZoom, 1.0f - yOffset);
  Core::C2DRectangle selection(m_dragStart, release);
  selection.Normalize();
  m_selector.GetGraphics()->SetRectangle(selection);

  // The zooms are written as they are, each parameter limiting its own, and
  // read back for the offsets.
  CParamControl::EditedParam& xZoomParam = m_selector.GetXZoomControl().GetEditedParam();
  CParamControl::EditedParam& yZoomParam = m_selector.GetYZoomControl().GetEditedParam();
  xZoomParam.SetValue(xZoom * ZoomFactor(size.width, selection.width));
  yZoomParam.SetValue(yZoom * ZoomFactor(size.height, selection.height));
  const float newXZoom = xZoomParam.GetValue();
  const float newYZoom = yZoomParam.GetValue();

  // An axis zoomed to exactly 1 shows its whole range whatever the offset.
  if (newXZoom != 1.0f)
  {
    const double left = selection.x;
    const double centre = (left + (left + selection.width)) * 0.5 / (size.width - 1);
    m_selector.GetXOffsetControl().GetEditedParam().SetValue(CenteringOffset(centre, xZoom, xOffset, newXZoom));
  }
  if (newYZoom != 1.0f)
  {
    // The y axis points up.
    const double top = selection.y;
    const double centre = 1.0 - (top + (top + selection.height)) * 0.5 / (size.height - 1);
    m_selector.GetYOffsetControl().GetEditedParam().SetValue(CenteringOffset(centre, yZoom, yOffset, newYZoom));
  }
}

} // namespace Tessel::DataModel::GUIWidgets
