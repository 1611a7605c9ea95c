/*
 * Attaches the plot's drawer to the widget and detaches it while the drawer and viewers still
 * exist.
 */
#include "widgets/CXYCurvesViewer.h"

namespace Tessel::DataModel::GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(Curve& xCurve, Curve& yCurve) : m_xViewer(xCurve), m_yViewer(yCurve)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
