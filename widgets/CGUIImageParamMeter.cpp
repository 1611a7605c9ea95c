/*
 * Connects the meter's drawer on construction and disconnects it on destruction.
 */
#include "widgets/CGUIImageParamMeter.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Param& param) : m_viewer(param)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
  // Members are destroyed after this body, so m_drawer still exists here.
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
