/*
 * Makes the drawer transparent yet hittable before connecting it, and disconnects it while the
 * member still exists.
 */
#include "widgets/CInvisibleWidgetBase.h"

namespace Tessel::DataModel::GUIWidgets {

CInvisibleWidgetBase::CInvisibleWidgetBase()
{
  m_drawer.SetTransparent(true);
  m_drawer.SetHitTestable(true);
  ConnectGraphics();
  SetWantsKeyboardFocus(true);
}

CInvisibleWidgetBase::~CInvisibleWidgetBase()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
