/*
 * Gives the switch's control two positions; unlike CGUIImageParamToggleSwitch, it connects no
 * drawer here.
 */
#include "widgets/CGUIInvisibleParamToggleSwitch.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Param& param) : m_control(param)
{
  m_control.SetPositionsCount(kPositionsCount);
}

} // namespace Tessel::DataModel::GUIWidgets
