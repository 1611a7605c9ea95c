/*
 * Wraps an XY curves drawer's settings as named parameters. The extra pixels and the anti-alias
 * switch are handed to the builders shared with other graphs, while the style and the positions
 * count are built here from the drawer's own getter and setter.
 */
#include "widgets/XYCurvesGraphPublishedParams.h"

#include "widgets/GraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets::XYCurvesGraphPublishedParams {

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CXYCurvesGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeXExtraPixels(graphics, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CXYCurvesGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeYExtraPixels(graphics, name);
}

std::unique_ptr<ParamWrapper> MakeAntiAlias(CXYCurvesGraphics& graphics, const char* name)
{
  return GraphPublishedParams::MakeAntiAlias(graphics, name);
}

std::unique_ptr<ParamWrapper> MakeGraphStyle(CXYCurvesGraphics& graphics, const char* name)
{
  // The default goes in as the enum's number, so the order of the names must match the values of
  // EGraphStyle.
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<CXYCurvesGraphics::EGraphStyle, int>(
    graphics, &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle, nullptr,
    GraphPublishedParams::ChoiceInfo(name, "Dots;Curve", GraphPublishedParams::kInteger,
                                     static_cast<float>(graphics.GetGraphStyle()))));
}

std::unique_ptr<ParamWrapper> MakePositionsCount(CXYCurvesGraphics& graphics, const char* name)
{
  Objects::CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  // A float holds whole numbers exactly up to 2^24 (16777216); a limit above that could be rounded
  // here.
  info.SetMax(static_cast<float>(CXYCurvesGraphics::kMaxPositionsCount));
  // Read once, now: made while the drawer has 50 positions, the default is 50, whatever count is
  // set later.
  info.SetDefault(static_cast<float>(graphics.GetPositionsCount()));
  info.SetType(GraphPublishedParams::kInteger);
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<int>(
    graphics, &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount, nullptr, info));
}

} // namespace Tessel::DataModel::GUIWidgets::XYCurvesGraphPublishedParams
