#pragma once

#include "datamodel/Controls/IParamControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The position change of one pixel's worth of a drag, a wheel notch or an
// arrow key, for the knob's mouse and keyboard controls.

// 1, or 1 / fine ratio while the control is in fine mode.
float FineUnit(const Controls::IParamControl& control);

// The position change of steps single steps: on a discrete control a step
// is one visible position (fine mode has already multiplied them; with a
// single position nothing moves), on a continuous one a pixel of the pixel
// range, in fine units (nothing with a pixel range of 0).
float PositionStep(const Controls::IParamControl& control, float pixelRange, float steps);

} // namespace Tessel::DataModel::GUIWidgets
