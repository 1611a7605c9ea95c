#pragma once

#include <algorithm>

#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"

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

// A bar-and-thumb drawer (a slider's or a linear meter's) with its images
// in: bar and thumb fitted to them, the drawer sized to hold the thumb at
// both ends of its travel, then "width" and "height" replace the sides
// they give.
template <typename Drawer>
void FitBarAndThumb(Drawer& drawer, const Containers::IConstNamedAttributes& attributes)
{
  drawer.GetBarDrawer().AdjustSizeToImages();
  drawer.GetThumbDrawer().AdjustSizeToImages();
  drawer.SetSize(drawer.GetRequiredSize());
  const int width = Containers::GetIntAttribute(attributes, "width", kAbsent);
  const int height = Containers::GetIntAttribute(attributes, "height", kAbsent);
  if (width == kAbsent && height == kAbsent)
    return;
  const Core::C2DSize required = drawer.GetSize();
  drawer.SetSize(Core::C2DSize(Side(width, required.width), Side(height, required.height)));
}

} // namespace Tessel::SkinEngine::ElementSides
