#include "widgets/CurveGraphPublishedParams.h"

#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"

namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams {

using Objects::CParamInfo;

namespace {

constexpr int kBoolean = 0;

CParamInfo SwitchInfo(const char* name, const char* labels, bool value)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(1.0f);
  info.SetValueToText(new Objects::CEnumToText(labels, 0), 1);
  info.SetDefault(value ? 1.0f : 0.0f);
  info.SetType(kBoolean);
  return info;
}

} // namespace

std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(CCurveGraphics& graphics, const char* name)
{
  return PublishedProperties::MakeExtraPixels(graphics, &CCurveGraphics::GetXExtraPixels, name);
}

std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(CCurveGraphics& graphics, const char* name)
{
  return PublishedProperties::MakeExtraPixels(graphics, &CCurveGraphics::GetYExtraPixels, name);
}

std::unique_ptr<ParamWrapper> MakeAntiAlias(CCurveGraphics& graphics, const char* name)
{
  return std::unique_ptr<ParamWrapper>(
    PublishedProperties::MakeParam<bool>(graphics, &CCurveGraphics::GetAntiAlias, &CCurveGraphics::SetAntiAlias,
                                         nullptr, SwitchInfo(name, "Off;On", graphics.GetAntiAlias())));
}

std::unique_ptr<ParamWrapper> MakeOrientation(Controls::ICurveViewer& viewer, const char* name)
{
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<bool>(
    viewer, &Controls::ICurveViewer::IsVertical, &Controls::ICurveViewer::SetVertical,
    &viewer.GetViewConfigChangedEvent(), SwitchInfo(name, "horizontal;vertical", viewer.IsVertical())));
}

} // namespace Tessel::DataModel::GUIWidgets::CurveGraphPublishedParams
