#pragma once

#include "graphics/InactiveWidget.h"
#include "gui/GUI/IWidgetBase.h"
#include "widgets/TGUISkinParamLinearMeterGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The linear meter's bar and thumb: a disabled (0) and a normal (1) image
// per set; focus and hover show the normal ones.
//
// Threads: the GUI thread.
class CGUIImageParamLinearMeterGraphics
  : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState>
{
public:
  using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;

protected:
  InactiveWidget::EStateValue MapState(GUI::IWidgetBase::EWidgetState state) const override;
};

} // namespace Tessel::DataModel::GUIWidgets
