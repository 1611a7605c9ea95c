/*
 * Connects the drawer once it and its axis exist, and disconnects it before either is destroyed.
 */
#include "widgets/CGUIColorScaleViewer.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo& info) : m_axis(info)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
