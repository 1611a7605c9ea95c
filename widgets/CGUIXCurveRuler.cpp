/*
 * Sets the drawer to orientation 0 with hit testing off before connecting the graphics, and
 * disconnects them on destruction.
 */
#include "widgets/CGUIXCurveRuler.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIXCurveRuler::CGUIXCurveRuler(Curve& curve) : m_viewer(curve)
{
  m_drawer.SetOrientation(0);
  SetHitTestEnabled(false);
  ConnectGraphics();
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
