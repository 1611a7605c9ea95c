#include "widgets/SurfaceColorMapPublishedParams.h"

#include "datamodel/Objects/CParamInfo.h"

namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams {

namespace {

constexpr int kReal = 2;
// The largest pixel count a published pixel value announces.
constexpr float kMaxPixels = 2147483648.0f;

Objects::CParamInfo PixelsInfo(const char* name)
{
  Objects::CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(kMaxPixels);
  info.SetType(kReal);
  return info;
}

std::unique_ptr<ConstParamWrapper> MakeExtraPixels(CGUISurfaceColorMapDrawer& drawer,
                                                   float (CGUISurfaceColorMapDrawer::*getter)() const,
                                                   const char* name)
{
  return std::unique_ptr<ConstParamWrapper>(PublishedProperties::MakeConstParam<float>(
    drawer, getter, &drawer.GetExtraPixelsChangedEvent(), PixelsInfo(name)));
}

} // namespace

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return MakeExtraPixels(drawer, &CGUISurfaceColorMapDrawer::GetXExtraPixels, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CGUISurfaceColorMapDrawer& drawer, const char* name)
{
  return MakeExtraPixels(drawer, &CGUISurfaceColorMapDrawer::GetYExtraPixels, name);
}

} // namespace Tessel::DataModel::GUIWidgets::SurfaceColorMapPublishedParams
