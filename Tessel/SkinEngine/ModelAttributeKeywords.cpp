/*
 * Reads element attributes of the model language. Keyword attributes go through FindKeyword, which
 * searches a constant table and falls back to the caller's default; the remaining helpers filter
 * empty values and join names.
 */
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"

#include <cstring>

#include "foundation/Containers/IConstNamedAttributes.h"

namespace Tessel::SkinEngine {

namespace {

struct SKeyword
{
  const char* text;
  int value;
};

// N is deduced from the table, so a new keyword needs just a new row. Whole strings are compared,
// so "log" and "log3" cannot be confused whatever their order.
template <std::size_t N>
int FindKeyword(const Containers::IConstNamedAttributes& attributes, const char* attributeName,
                const SKeyword (&keywords)[N], int otherwise)
{
  const char* text = attributes.GetValue(attributeName);
  // strcmp must not be given null, so an absent attribute leaves here.
  if (text == nullptr)
    return otherwise;
  for (const SKeyword& keyword : keywords)
    if (std::strcmp(text, keyword.text) == 0)
      return keyword.value;
  return otherwise;
}

} // namespace

int ParamTypeFromString(const Containers::IConstNamedAttributes& attributes, const char* attributeName)
{
  // An "Integer" with a capital matches no row and gives 2, as an absent attribute does.
  static constexpr SKeyword kTypes[] = {{"boolean", 0}, {"integer", 1}, {"enumeration", 1}};
  return FindKeyword(attributes, attributeName, kTypes, 2);
}

int ResponseCurveFromString(const Containers::IConstNamedAttributes& attributes, const char* attributeName)
{
  static constexpr SKeyword kCurves[] = {{"log3", 0}, {"log2", 1},   {"log1", 2},   {"square_root", 4},
                                         {"log", 5},  {"exp", 7},    {"square", 8}, {"exp1", 10},
                                         {"exp2", 11}, {"exp3", 12}};
  return FindKeyword(attributes, attributeName, kCurves, 6);
}

const char* GetNonEmptyAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  const char* value = attributes.GetValue(name);
  // The null test comes first, so the first character is read from a real string. The result is
  // the attributes' own pointer, not a copy.
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

Core::CCharString Prefixed(const char* prefix, const char* name)
{
  Core::CCharString text(prefix);
  text.Append(name);
  return text;
}

} // namespace Tessel::SkinEngine
