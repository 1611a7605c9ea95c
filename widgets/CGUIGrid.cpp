/*
 * Builds both axes before the drawer that takes them, and disconnects the drawer before they go.
 */
#include "widgets/CGUIGrid.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIGrid::CGUIGrid(Objects::IConstParamInfo& xInfo, Objects::IConstParamInfo& yInfo) : m_xAxis(xInfo), m_yAxis(yInfo)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIGrid::~CGUIGrid()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
