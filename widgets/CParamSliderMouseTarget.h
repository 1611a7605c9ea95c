#pragma once

#include <cstdint>

#include "widgets/CParamKnobMouseControl.h"
#include "widgets/CSkinParamLinearSliderGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The slider's mouse: the knob's gestures, except that a left press off the
// thumb first moves the position to the pressed point along the bar's
// travel, so the drag that follows starts with the thumb under the pointer.
// Alt-click resets wherever it lands. A bar not longer than its margins
// takes every off-thumb press to 0.
//
// Threads: the GUI thread.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
  // None is owned; widget, state, control and drawer must outlive this
  // target, next may be null.
  CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                          Controls::IParamControl& control, CSkinParamLinearSliderGraphics& drawer)
    : CParamKnobMouseControl(next, widget, state, control), m_control(control), m_drawer(drawer)
  {
  }

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

  // The thumb's travel in pixels: the bar's length along its axis less both
  // margins; 0 or less when the margins leave none. In 64 bits, so that no
  // skin's margins overflow.
  static std::int64_t GetTravel(const CMultiBitmapLinearDrawer& bar);

private:
  Controls::IParamControl& m_control;
  CSkinParamLinearSliderGraphics& m_drawer;
};

} // namespace Tessel::DataModel::GUIWidgets
