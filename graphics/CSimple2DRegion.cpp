/*
 * Keeps a region as a native shape and carries out its operations on it. Rectangles are converted
 * to native ones on the way in, and bounds come back as whole pixels through one helper. The
 * changing methods work on the held shape itself, whereas the clone and the intersection query
 * work on a copy. Queries and changes allow for a missing shape.
 */
#include "graphics/CSimple2DRegion.h"

#include "graphics/SaturatingInt.h"

namespace Tessel::Graphics {

using namespace Platform::Gfx;

namespace {

Rect ToRect(const Core::C2DRectangle& r)
{
  return RectMake(r.x, r.y, r.width, r.height);
}

// Origin truncated, extents rounded.
Core::C2DRectangle BoundsOf(ShapeRef shape)
{
  if (!shape)
    return Core::C2DRectangle();
  const Rect b = ShapeGetBounds(shape);
  // An origin of 2.7 gives 2, and a width of 4.5 gives 5, as 4.5 + 0.5 is 5.
  return Core::C2DRectangle(SaturatingInt(b.origin.x), SaturatingInt(b.origin.y),
                            SaturatingInt(b.size.width + 0.5), SaturatingInt(b.size.height + 0.5));
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle)
  : CSimple2DRegion(ShapeCreateWithRect(ToRect(rectangle)), true)
{
}

CSimple2DRegion::CSimple2DRegion(ShapeRef shape, bool owned)
  : m_shape(shape)
  , m_owned(owned)
{
}

CSimple2DRegion::~CSimple2DRegion()
{
  if (m_owned)
    ShapeRelease(m_shape);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
  return BoundsOf(m_shape);
}

bool CSimple2DRegion::IsEmpty() const
{
  return !m_shape || ShapeIsEmpty(m_shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
  // The clone tries to create an empty shape of its own; when that succeeds, it can take unions
  // that its source ignores.
  if (!m_shape)
    return new CSimple2DRegion(Core::C2DRectangle());
  return new CSimple2DRegion(ShapeCreateMutableCopy(m_shape), true);
}

void CSimple2DRegion::IntersectWith(const Core::C2DRectangle& rectangle)
{
  if (m_shape)
    ShapeIntersectWithRect(m_shape, ToRect(rectangle));
}

void CSimple2DRegion::Offset(const Core::C2DPoint& offset)
{
  if (m_shape)
    ShapeOffset(m_shape, offset.x, offset.y);
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rectangle) const
{
  if (!m_shape)
    return Core::C2DRectangle();
  // Cut on a copy, so that the region stays as it is.
  ShapeRef intersection = ShapeCreateMutableCopy(m_shape);
  ShapeIntersectWithRect(intersection, ToRect(rectangle));
  const Core::C2DRectangle bounds = BoundsOf(intersection);
  ShapeRelease(intersection);
  return bounds;
}

void CSimple2DRegion::UnionWith(const Core::C2DRectangle& rectangle)
{
  if (m_shape)
    ShapeUnionWithRect(m_shape, ToRect(rectangle));
}

} // namespace Tessel::Graphics
