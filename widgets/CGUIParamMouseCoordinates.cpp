/*
 * Hands each axis its parameter and sets up the pad's drawer.
 */
#include "widgets/CGUIParamMouseCoordinates.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Param& x, Param& y) : m_x(x), m_y(y)
{
  m_drawer.SetTransparent(true);
  // The pad must be hit although it paints nothing, since pointer moves drive both parameters.
  m_drawer.SetHitTestable(true);
}

} // namespace Tessel::DataModel::GUIWidgets
