/*
 * Prepares the switch for keys and two positions, and keeps its drawer connected from construction
 * to destruction.
 */
#include "widgets/CGUIImageParamToggleSwitch.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Param& param) : m_control(param)
{
  SetWantsKeyboardFocus(true);
  m_control.SetPositionsCount(kPositionsCount);
  ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
