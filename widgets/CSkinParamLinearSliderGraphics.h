#pragma once

#include "gui/GUI/IWidgetBase.h"
#include "widgets/TGUISkinParamLinearMeterGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The slider's track and thumb: one image per light-widget state (disabled,
// normal, focus, hover) in each set.
//
// Threads: the GUI thread.
class CSkinParamLinearSliderGraphics
  : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
  using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;

protected:
  GUI::IWidgetBase::EWidgetState MapState(GUI::IWidgetBase::EWidgetState state) const override { return state; }
};

} // namespace Tessel::DataModel::GUIWidgets
