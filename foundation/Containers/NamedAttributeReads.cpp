/*
 * Turns the text of an attribute into a path, a colour, a number or the answer to a comparison.
 * Each function asks the set once and keeps no state; an absent attribute yields null, false or
 * the caller's default.
 */
#include "foundation/Containers/NamedAttributeReads.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/Core/CCLocaleScope.h"
#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CFilePath.h"

namespace Tessel::Containers {

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
  const char* value = attributes.GetValue(name);
  if (value == nullptr)
    return nullptr;
  CoreUtilities::CFilePath path(baseFolder);
  path.Append(value);
  path.Normalize();
  // Detach hands over the text, so it outlives the local path object.
  char* text = path.Detach();
  // An empty path still tells a present attribute from an absent one.
  return text != nullptr ? text : new char[1]{0};
}

Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                  const Core::CRGBColor& defaultColor)
{
  const char* value = attributes.GetValue(name);
  if (value == nullptr || std::strchr(value, '#') == nullptr)
    return defaultColor;
  // "#FF8000" gives red 255, green 128 and blue 0. Short forms are not widened: "#F80" reads as
  // 0x000F80, so red 0, green 15, blue 128. With eight digits the masks below drop the top two.
  const unsigned long rgb = strtoul_l(value + 1, nullptr, 16, Core::CCLocaleScope::GetCLocale());
  Core::CRGBColor color;
  color.red = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
  color.green = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
  color.blue = static_cast<std::uint8_t>(rgb & 0xFF);
  return color;
}

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
  int value = 0;
  // The parser's result decides, not the parsed number, so "0" gives 0 rather than the default.
  return Core::CCharString::ParseInt(attributes.GetValue(name), value, 10) > 0 ? value : defaultValue;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
  double value = 0;
  if (Core::CCharString::ParseDouble(attributes.GetValue(name), value) == 0)
    return defaultValue;
  // Narrowing a double beyond the float range is undefined: saturate first.
  if (value > FLT_MAX)
    return std::numeric_limits<float>::infinity();
  if (value < -FLT_MAX)
    return -std::numeric_limits<float>::infinity();
  // A NaN would fail both comparisons above and be passed on as NaN.
  return static_cast<float>(value);
}

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
  const char* value = attributes.GetValue(name);
  // A null text equals nothing, not even an absent attribute.
  return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

} // namespace Tessel::Containers
