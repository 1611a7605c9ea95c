/*
 * Publishes a curve graph's display settings as model parameters. The extra pixels and the
 * anti-alias switch come from the templates shared with other graphs, bound here to the curve
 * drawer; the orientation is built here because it is read and written through the viewer.
 */
#include "widgets/CurveGraphPublishedParams.h"

#include "widgets/GraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CCurveGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeXExtraPixels(graphics, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CCurveGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeYExtraPixels(graphics, name);
}

std::unique_ptr<ParamWrapper> MakeAntiAlias(CCurveGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeAntiAlias(graphics, name);
}

std::unique_ptr<ParamWrapper> MakeOrientation(Controls::ICurveViewer& viewer, const char* name)
{
  // True maps to 1, the second label, "vertical". The default is the orientation at creation.
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<bool>(
    viewer, &Controls::ICurveViewer::IsVertical, &Controls::ICurveViewer::SetVertical,
    &viewer.GetViewConfigChangedEvent(),
    GraphPublishedParams::ChoiceInfo(name, "horizontal;vertical", GraphPublishedParams::kBoolean,
                                     viewer.IsVertical() ? 1.0f : 0.0f)));
}

} // namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams
