#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "widgets/CGUISurfaceColorMapDrawer.h"

// The properties of a colour map that a skin may refer to, each as a model
// parameter named name (the builder's "<id>.x_extra_pixels" and the like).
// Every parameter reads the drawer afresh; the drawer must outlive it, or
// the parameter be disconnected first.
namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams {

using PublishedProperties::ConstParamWrapper;

// Read-only, 0 up to 2^31 pixels; changed with the drawer's extra-pixels
// event.
std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name);
std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name);

} // namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams
