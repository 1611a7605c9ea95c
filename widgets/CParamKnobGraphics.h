#pragma once

#include "datamodel/Controls/IParamControl.h"
#include "graphics/PushableWidget.h"
#include "widgets/TStateFilmStripGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The drawer of the pressable parameter widgets (the image knob, the image
// parameter button): one frame of a film strip, the strip of the pushable
// state (0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed) and the frame
// nearest the control's position. The images count is also the control's
// positions count, so a knob of N frames has N positions.
//
// Threads: the GUI thread.
class CParamKnobGraphics : public TStateFilmStripGraphics<PushableWidget::EStateValue, 5>
{
public:
  // Two images, vertical strips; control and state must outlive the drawer.
  CParamKnobGraphics(Controls::IParamControl& control, StateValue& state) : TStateFilmStripGraphics(control, state) {}
};

} // namespace Tessel::DataModel::GUIWidgets
