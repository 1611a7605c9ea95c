/*
 * Sets the drawer to orientation 1 with hit testing off before connecting the graphics, and
 * disconnects them on destruction.
 */
#include "widgets/CGUIYCurveRuler.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIYCurveRuler::CGUIYCurveRuler(Curve& curve) : m_viewer(curve)
{
  m_drawer.SetOrientation(1);
  SetHitTestEnabled(false);
  ConnectGraphics();
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
