#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "widgets/CGridGraphics.h"

// The properties of a grid that a skin may refer to, each as a model
// parameter named name (the builder's "<id>.x_extra_pixels" and
// "<id>.y_extra_pixels"). Every parameter reads the drawer afresh; the
// drawer must outlive it, or the parameter be disconnected first.
namespace Tessel::DataModel::GUIWidgets::GridPublishedParams {

using PublishedProperties::ConstParamWrapper;

// Read-only, 0 up to 2^31 pixels; changed with the drawer's extra-pixels
// event.
std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGridGraphics& drawer, const char* name);
std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGridGraphics& drawer, const char* name);

} // namespace Tessel::DataModel::GUIWidgets::GridPublishedParams
