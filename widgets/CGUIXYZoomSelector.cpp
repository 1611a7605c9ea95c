/*
 * Binds six parameter controls and connects the drawer once all members exist; the destructor
 * disconnects it before any member is destroyed.
 */
#include "widgets/CGUIXYZoomSelector.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIXYZoomSelector::CGUIXYZoomSelector(Param& x, Param& y, Param& xZoom, Param& yZoom, Param& xOffset,
                                       Param& yOffset)
  : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset)
{
  ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
