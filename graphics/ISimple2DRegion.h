#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"

namespace Tessel::Graphics {

// A set of whole pixels made of rectangles: the part of a drawer's area that
// needs repainting.
class ISimple2DRegion
{
public:
  // The bounding box; (0, 0, 0, 0) when empty.
  virtual Core::C2DRectangle GetBounds() const = 0;
  virtual bool IsEmpty() const = 0;
  // A new region with the same pixels, owned by the caller.
  virtual ISimple2DRegion* Clone() const = 0;
  virtual void IntersectWith(const Core::C2DRectangle& rectangle) = 0;
  virtual void Offset(const Core::C2DPoint& offset) = 0;
  // The bounds of the region's part inside the rectangle; the region stays.
  virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;
  virtual ~ISimple2DRegion() = default;
  virtual void UnionWith(const Core::C2DRectangle& rectangle) = 0;
};

} // namespace Tessel::Graphics
