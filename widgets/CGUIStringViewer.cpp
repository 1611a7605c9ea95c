/*
 * Ties a string viewer to a text drawer, connecting the graphics only while both members exist.
 */
#include "widgets/CGUIStringViewer.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(StringObject& string, bool transparent) : m_viewer(string)
{
  m_drawer.SetTransparent(transparent);
  ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
