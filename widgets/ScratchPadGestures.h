#pragma once

#include "datamodel/Controls/IParamControl.h"

// The step arithmetic of an axis that the pad's mouse and keyboard controls
// share.
namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures {

// The factor of a pixel or key step: 1 / the control's fine ratio when
// fine, else 1.
float FineFactor(const Controls::IParamControl& control, bool fine);

// The position step between two neighbouring discrete positions, 1 / (n - 1)
// for the control's visible positions count n; 0 when it has only one
// position (nowhere to go) and -1 for a continuous control.
float DiscreteStep(const Controls::IParamControl& control);

} // namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures
