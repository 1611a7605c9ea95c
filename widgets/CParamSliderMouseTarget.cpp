/*
 * Places the thumb at a left press that misses it, then lets the knob's handler start the drag
 * from there. Both classes work on the same control, which is how the new position reaches the
 * drag.
 */
#include "widgets/CParamSliderMouseTarget.h"

namespace Tessel::DataModel::GUIWidgets {

std::int64_t CParamSliderMouseTarget::GetTravel(const CMultiBitmapLinearDrawer& bar)
{
  const Core::C2DSize size = bar.GetSize();
  return static_cast<std::int64_t>(bar.IsHorizontal() ? size.width : size.height) - bar.GetStartMargin() -
         bar.GetEndMargin();
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  const Core::C2DPoint p = event.GetPosition();
  // The press point minus the thumb's offset gives thumb coordinates for the hit test.
  Core::C2DPoint inThumb = m_drawer.GetThumbOffset();
  inThumb.Negate();
  inThumb += p;
  if (!m_drawer.GetThumbDrawer().HitTest(inThumb) && !event.IsModifierDown(GUI::kModifierOption))
  {
    CMultiBitmapLinearDrawer& bar = m_drawer.GetBarDrawer();
    const Core::C2DPoint background = m_drawer.GetBackgroundOffset();
    const bool horizontal = bar.IsHorizontal();
    const std::int64_t travel = GetTravel(bar);
    float position = 0.0f;
    if (travel > 0)
    {
      const auto length = static_cast<double>(travel);
      // With a travel of 100, a start margin of 10 and no background offset, a press at x = 60
      // gives 0.5. Vertically the end margin is at the top and y is inverted, so the top of the
      // travel gives 1.
      position = horizontal
                   ? static_cast<float>(static_cast<double>(std::int64_t{p.x} - bar.GetStartMargin() - background.x) /
                                        length)
                   : static_cast<float>(
                       1.0 - static_cast<double>(std::int64_t{p.y} - bar.GetEndMargin() - background.y) / length);
    }
    m_control.BeginCapture();
    // Must precede the base handler, which reads the position as the drag's start.
    m_control.SetPosition(position);
  }
  CParamKnobMouseControl::OnLeftButtonDown(event);
}

} // namespace Tessel::DataModel::GUIWidgets
