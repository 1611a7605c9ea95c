/*
 * Makes the button want the keyboard focus and keeps its drawer connected until destruction
 * begins.
 */
#include "widgets/CGUIImageParamButton.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Param& param) : m_control(param)
{
  SetWantsKeyboardFocus(true);
  ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
