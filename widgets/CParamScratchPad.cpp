#include "widgets/CParamScratchPad.h"

namespace Tessel::DataModel::GUIWidgets {

CParamScratchPad::CParamScratchPad(Param& x, Param& y, Param& z) : CXYZParamWidget(x, y, z)
{
  // The drawer never draws: it is not connected to the widget's redraws.
  m_drawer.SetTransparent(true);
  m_drawer.SetHitTestable(true);
}

CParamScratchPad::~CParamScratchPad() = default;

} // namespace Tessel::DataModel::GUIWidgets
