/*
 * Turns pointer moves inside an area into positions of two controls.
 */
#include "widgets/CMouseCoordinatesMouseControl.h"

#include "gui/GUI/IMouseEvent.h"

namespace Tessel::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& sizeSource,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
  : CMouseTarget(next), m_sizeSource(sizeSource), m_x(x), m_y(y)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
  const Core::C2DSize size = m_sizeSource.GetSize();
  const Core::C2DPoint point = event.GetPosition();
  // Inside these bounds a coordinate is at most size - 1, which keeps both quotients within 0 to
  // 1.
  if (point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height)
  {
    // The last pixel of an axis is its top position.
    if (size.width > 1)
      m_x.SetPosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1));
    // Rows count downward, hence the flip: of 101 rows, row 0 gives 1 and row 75 gives 25 / 100 =
    // 0.25. A height of 1 would divide 0 by 0.
    if (size.height > 1)
      m_y.SetPosition(static_cast<float>(size.height - 1 - point.y) / static_cast<float>(size.height - 1));
  }
  CMouseTarget::OnMouseMove(event);
}

} // namespace Tessel::DataModel::GUIWidgets
