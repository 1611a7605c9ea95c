/*
 * Connects a drawer that needs no parameter or state, and disconnects it before its destruction.
 */
#include "widgets/CGUIImageGroupBox.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
