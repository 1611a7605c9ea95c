/*
 * Builds the parameter descriptions that the graph templates in the header attach to their
 * wrappers, taking the present value as the default.
 */
#include "widgets/GraphPublishedParams.h"

#include <algorithm>
#include <cstring>

#include "datamodel/Objects/CEnumToText.h"

namespace Tessel::DataModel::GUIWidgets::GraphPublishedParams {

using Objects::CParamInfo;

namespace {

// The largest pixel count a published pixel range announces.
constexpr float kMaxPixels = 2147483648.0f;

} // namespace

CParamInfo PixelsInfo(const char* name, float pixels)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  // 2^31 is exact as a float, while int's largest value is not.
  info.SetMax(kMaxPixels);
  info.SetDefault(pixels);
  info.SetType(kInteger);
  return info;
}

CParamInfo ChoiceInfo(const char* name, const char* labels, int type, float value)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  // One separator fewer than labels: "Off;On" has one, so the maximum is 1.
  info.SetMax(static_cast<float>(std::count(labels, labels + std::strlen(labels), ';')));
  info.SetValueToText(new Objects::CEnumToText(labels, 0), 1);
  info.SetDefault(value);
  info.SetType(type);
  return info;
}

} // namespace Tessel::DataModel::GUIWidgets::GraphPublishedParams
