/*
 * Reduces the widget's states to the meter's two image indices: only disabled is tested, so any
 * other state falls to kNormal.
 */
#include "widgets/CGUIImageParamLinearMeterGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

InactiveWidget::EStateValue CGUIImageParamLinearMeterGraphics::MapState(GUI::IWidgetBase::EWidgetState state) const
{
  return state != GUI::IWidgetBase::kStateDisabled ? InactiveWidget::kNormal : InactiveWidget::kDisabled;
}

} // namespace Tessel::DataModel::GUIWidgets
