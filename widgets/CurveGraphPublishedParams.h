#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Controls/ICurveViewer.h"
#include "widgets/CCurveGraphics.h"

// The properties of a curve graph that a skin may refer to, each as a model
// parameter named name (the builder's "<id>.x_extra_pixels" and the like).
// Every parameter reads its target afresh; the target must outlive it, or
// the parameter be disconnected first.
namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams {

using PublishedProperties::ConstParamWrapper;
using PublishedProperties::ParamWrapper;

// Read-only, 0 up to 2^31 pixels; changed with the drawer's extra-pixels
// event.
std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CCurveGraphics& graphics, const char* name);
std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CCurveGraphics& graphics, const char* name);
// Read-write switch "Off;On". The drawer tells nobody of its changes: the
// parameter announces each of its own writes.
std::unique_ptr<ParamWrapper> MakeAntiAlias(CCurveGraphics& graphics, const char* name);
// Read-write switch "horizontal;vertical" over the viewer's orientation,
// changed with the viewer's configuration event (which also fires for other
// mapping changes). Writing it redraws the graph through the viewer.
std::unique_ptr<ParamWrapper> MakeOrientation(Controls::ICurveViewer& viewer, const char* name);

} // namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams
