/*
 * Binds the ruler's axis to info and keeps its drawer connected until destruction.
 */
#include "widgets/CGUIRuler.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIRuler::CGUIRuler(Objects::IConstParamInfo& info) : m_axis(info)
{
  ConnectGraphics();
  SetHitTestEnabled(false);
}

CGUIRuler::~CGUIRuler()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
