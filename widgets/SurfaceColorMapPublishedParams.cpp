#include "widgets/SurfaceColorMapPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return PublishedProperties::MakeExtraPixels(drawer, &CGUISurfaceColorMapDrawer::GetXExtraPixels, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return PublishedProperties::MakeExtraPixels(drawer, &CGUISurfaceColorMapDrawer::GetYExtraPixels, name);
}

} // namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams
