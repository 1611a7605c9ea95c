/*
 * Pairs ConnectGraphics with a DisconnectGraphics in the destructor body, which runs before the
 * members are destroyed.
 */
#include "widgets/CGUICurveViewer.h"

namespace Tessel::DataModel::GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Curve& curve) : m_viewer(curve)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
