/*
 * Binds the shared extra-pixels templates to the colour map drawer. Each parameter's default is
 * the count when it is made, and later changes arrive through the drawer's event.
 */
#include "widgets/SurfaceColorMapPublishedParams.h"

#include "widgets/GraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return GraphPublishedParams::MakeXExtraPixels(drawer, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return GraphPublishedParams::MakeYExtraPixels(drawer, name);
}

} // namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams
