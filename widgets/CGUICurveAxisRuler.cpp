/*
 * One flag picks both the axis configuration the drawer reads and its orientation: 1 for the y
 * axis, 0 for x.
 */
#include "widgets/CGUICurveAxisRuler.h"

namespace Tessel::DataModel::GUIWidgets {

CGUICurveAxisRuler::CGUICurveAxisRuler(Curve& curve, bool yAxis)
  : m_viewer(curve), m_drawer(yAxis ? m_viewer.GetYConfigMutable() : m_viewer.GetXConfigMutable())
{
  m_drawer.SetOrientation(yAxis ? 1 : 0);
  SetHitTestEnabled(false);
  ConnectGraphics();
}

CGUICurveAxisRuler::~CGUICurveAxisRuler()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
