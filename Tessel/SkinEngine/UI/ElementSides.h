#pragma once

#include <algorithm>

#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

// How the widget elements read their sides, ranges and orientations,
// shared by the handler's member files.
namespace Tessel::SkinEngine::ElementSides {

// "width", "height" and "pixel_range" written as -1 are not written at all.
inline constexpr int kAbsent = -1;

// A written side, never negative; the fallback for an absent one.
inline int Side(int written, int fallback)
{
  return written == kAbsent ? fallback : std::max(written, 0);
}

// Exactly "horizontal"; anything else, or nothing, is vertical.
inline bool IsHorizontal(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  return Containers::IsAttributeEqual(attributes, name, "horizontal");
}

} // namespace Tessel::SkinEngine::ElementSides
