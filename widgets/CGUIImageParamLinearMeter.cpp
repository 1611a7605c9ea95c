#include "widgets/CGUIImageParamLinearMeter.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Param& param) : m_viewer(param)
{
  // The drawer's base could not ask the final class for its images.
  m_drawer.OnStateChanged();
  m_drawer.OnPositionChanged();
  SetHitTestEnabled(false);
  ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
