#pragma once

#include <memory>

#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Objects/CParamInfo.h"

// What the graphs publish alike: the extra pixels of their zoomed axes and
// their anti-alias switch, over any drawer with GetXExtraPixels,
// GetYExtraPixels, GetExtraPixelsChangedEvent, GetAntiAlias and
// SetAntiAlias; and the infos of their parameters.
namespace Tessel::DataModel::GUIWidgets::GraphPublishedParams {

using PublishedProperties::ConstParamWrapper;
using PublishedProperties::ParamWrapper;

// Parameter types of an info.
constexpr int kBoolean = 0;
constexpr int kInteger = 1;
constexpr int kReal = 2;

// A whole count of pixels, 0 up to 2^31, its default the count at
// creation.
Objects::CParamInfo PixelsInfo(const char* name, float pixels);
// A choice among the ";"-separated labels, from 0 up to their count - 1,
// of the type given, with value as its default.
Objects::CParamInfo ChoiceInfo(const char* name, const char* labels, int type, float value);

// Read-only, changed with the drawer's extra-pixels event.
template <typename Drawer>
std::unique_ptr<ConstParamWrapper> MakeXExtraPixels(Drawer& drawer, const char* name)
{
  return std::unique_ptr<ConstParamWrapper>(PublishedProperties::MakeConstParam<float>(
    drawer, &Drawer::GetXExtraPixels, &drawer.GetExtraPixelsChangedEvent(),
    PixelsInfo(name, drawer.GetXExtraPixels())));
}

template <typename Drawer>
std::unique_ptr<ConstParamWrapper> MakeYExtraPixels(Drawer& drawer, const char* name)
{
  return std::unique_ptr<ConstParamWrapper>(PublishedProperties::MakeConstParam<float>(
    drawer, &Drawer::GetYExtraPixels, &drawer.GetExtraPixelsChangedEvent(),
    PixelsInfo(name, drawer.GetYExtraPixels())));
}

// Read-write switch "Off;On". The drawer tells nobody of its changes: the
// parameter announces each of its own writes.
template <typename Drawer>
std::unique_ptr<ParamWrapper> MakeAntiAlias(Drawer& drawer, const char* name)
{
  return std::unique_ptr<ParamWrapper>(PublishedProperties::MakeParam<bool>(
    drawer, &Drawer::GetAntiAlias, &Drawer::SetAntiAlias, nullptr,
    ChoiceInfo(name, "Off;On", kBoolean, drawer.GetAntiAlias() ? 1.0f : 0.0f)));
}

} // namespace Tessel::DataModel::GUIWidgets::GraphPublishedParams
