/*
 * Joins a surface viewer to its colour map drawer and leaves mouse hits to others.
 */
#include "widgets/CGUISurfaceColorMap.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Surface& surface) : m_viewer(surface)
{
  SetHitTestEnabled(false);
  ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
