/*
 * Connects the grid's drawer after the members are built; the destructor disconnects it while they
 * still exist.
 */
#include "widgets/CGUICurveGridViewer.h"

namespace Tessel::DataModel::GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(Curve& curve) : m_viewer(curve)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
