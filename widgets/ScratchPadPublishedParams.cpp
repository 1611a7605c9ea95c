/*
 * Publishes the pad's three pixel ranges and a control's enabled flag as writable model
 * parameters. The axis functions differ only in the getter and setter they pass to one common
 * builder, which describes the range and wraps the pair. The enabled switch is built separately,
 * since it targets a control that has a change event of its own.
 */
#include "widgets/ScratchPadPublishedParams.h"

#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"

namespace Tessel::DataModel::GUIWidgets::ScratchPadPublishedParams {

using Objects::CParamInfo;

namespace {

// These type codes equal those of GraphPublishedParams; keep them the same.
constexpr int kBoolean = 0;
constexpr int kInteger = 1;
// The largest pixel count a published pixel range announces.
constexpr float kMaxPixels = 2147483648.0f;

CParamInfo PixelRangeInfo(const char* name, int range)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(kMaxPixels);
  // Floats hold whole numbers exactly up to 2^24, so a larger range may be rounded in the default:
  // 16777217 becomes 16777216.
  info.SetDefault(static_cast<float>(range));
  info.SetType(kInteger);
  return info;
}

using RangeGetter = int (CParamScratchPad::*)() const;
using RangeSetter = void (CParamScratchPad::*)(int);

std::unique_ptr<ParamWrapper> MakePixelRange(CParamScratchPad& pad, RangeGetter getter, RangeSetter setter,
                                             const char* name)
{
  // The getter is called once here for the default, and also handed on for later reads. The null
  // event is why only the parameter's own writes are announced.
  return std::unique_ptr<ParamWrapper>(
    PublishedProperties::MakeParam<int>(pad, getter, setter, nullptr, PixelRangeInfo(name, (pad.*getter)())));
}

} // namespace

std::unique_ptr<ParamWrapper> MakeXPixelRange(CParamScratchPad& pad, const char* name)
{
  return MakePixelRange(pad, &CParamScratchPad::GetXPixelRange, &CParamScratchPad::SetXPixelRange, name);
}

std::unique_ptr<ParamWrapper> MakeYPixelRange(CParamScratchPad& pad, const char* name)
{
  return MakePixelRange(pad, &CParamScratchPad::GetYPixelRange, &CParamScratchPad::SetYPixelRange, name);
}

std::unique_ptr<ParamWrapper> MakeZPixelRange(CParamScratchPad& pad, const char* name)
{
  return MakePixelRange(pad, &CParamScratchPad::GetZPixelRange, &CParamScratchPad::SetZPixelRange, name);
}

std::unique_ptr<ParamWrapper> MakeAxisEnabled(Controls::CParamControl& control, const char* name)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(1.0f);
  info.SetValueToText(new Objects::CEnumToText("Off;On", 0), 1);
  // The default is the control's state at creation, with 1 standing for "On".
  info.SetDefault(control.IsEnabled() ? 1.0f : 0.0f);
  info.SetType(kBoolean);
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<bool>(
    control, &Controls::CParamControl::IsEnabled, &Controls::CParamControl::SetEnabled,
    &control.GetEnabledChangedEvent(), info));
}

} // namespace Tessel::DataModel::GUIWidgets::ScratchPadPublishedParams
