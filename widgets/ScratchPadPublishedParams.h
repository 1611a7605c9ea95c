#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Controls/CParamControl.h"
#include "widgets/CParamScratchPad.h"

// The properties of the scratch pad and the joystick that a skin may refer
// to, each as a model parameter named name (the builder's
// "<id>.x_pixel_range" and the like). Every parameter reads its target
// afresh; the target must outlive it, or the parameter be disconnected
// first.
namespace Tessel::DataModel::GUIWidgets::ScratchPadPublishedParams {

using PublishedProperties::ParamWrapper;

// Read-write integer, 0 up to 2^31 pixels, over the pad's pixel range of
// one axis. The pad tells nobody of its changes: the parameter announces
// each of its own writes.
std::unique_ptr<ParamWrapper> MakeXPixelRange(CParamScratchPad& pad, const char* name);
std::unique_ptr<ParamWrapper> MakeYPixelRange(CParamScratchPad& pad, const char* name);
std::unique_ptr<ParamWrapper> MakeZPixelRange(CParamScratchPad& pad, const char* name);

// Read-write switch "Off;On" over whether an axis's control (a joystick's)
// moves its parameter, changed with the control's enabled event.
std::unique_ptr<ParamWrapper> MakeAxisEnabled(Controls::CParamControl& control, const char* name);

} // namespace Tessel::DataModel::GUIWidgets::ScratchPadPublishedParams
