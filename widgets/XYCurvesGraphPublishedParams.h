#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "widgets/CXYCurvesGraphics.h"

// The properties of an XY curves graph that a skin may refer to, each as a
// model parameter named name (the builder's "<id>.x_extra_pixels" and the
// like). Every parameter reads its target afresh; the target must outlive
// it, or the parameter be disconnected first.
namespace Tessel::DataModel::GUIWidgets::XYCurvesGraphPublishedParams {

using PublishedProperties::ConstParamWrapper;
using PublishedProperties::ParamWrapper;

// Read-only, 0 up to 2^31 pixels; changed with the drawer's extra-pixels
// event.
std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CXYCurvesGraphics& graphics, const char* name);
std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CXYCurvesGraphics& graphics, const char* name);
// The read-write ones: the drawer tells nobody of its changes, so each
// parameter announces its own writes. A switch "Off;On".
std::unique_ptr<ParamWrapper> MakeAntiAlias(CXYCurvesGraphics& graphics, const char* name);
// A choice "Dots;Curve".
std::unique_ptr<ParamWrapper> MakeGraphStyle(CXYCurvesGraphics& graphics, const char* name);
// An integer up to the drawer's limit; a larger value written is stored as
// the limit.
std::unique_ptr<ParamWrapper> MakePositionsCount(CXYCurvesGraphics& graphics, const char* name);

} // namespace Tessel::DataModel::GUIWidgets::XYCurvesGraphPublishedParams
