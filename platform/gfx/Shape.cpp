/*
 * Keeps a set of whole pixels as a cairo region inside a reference-counted object, so cairo does
 * the set arithmetic and this code guards what reaches it. Rectangles arrive in doubles and pass
 * through ToPixels, which orders their edges, refuses infinite ones and widens the rest to
 * integers. Functions that change a shape do so in place, and a null shape or refused input is
 * logged and changes nothing.
 */
#include "platform/gfx/Shape.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gfx/Log.h"
#include "platform/gfx/Objects.h"

namespace Tessel::Platform::Gfx {

struct Shape : Object
{
  // Takes over the caller's reference to the region without adding one; the destructor gives it
  // back.
  explicit Shape(cairo_region_t* r)
    : region(r)
  {
  }
  ~Shape() { cairo_region_destroy(region); }
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  cairo_region_t* const region;
};

namespace {

// Region coordinates are ints; a quarter of their range keeps sums and
// widths from overflowing.
constexpr double kLimit = INT_MAX / 4;

// Clamping comes before the cast because converting a double outside int's range is undefined. NaN
// would pass through the clamp, so callers test for finite values first.
int ToRegion(double v)
{
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The whole pixels the rectangle touches; false when it is not finite.
bool ToPixels(const Rect& rect, cairo_rectangle_int_t& pixels, const char* function)
{
  // The smaller and larger edges are sorted out here, so a negative size works: origin 10 with
  // width -4 spans 6 to 10.
  const double x0 = std::fmin(rect.origin.x, rect.origin.x + rect.size.width);
  const double y0 = std::fmin(rect.origin.y, rect.origin.y + rect.size.height);
  const double x1 = std::fmax(rect.origin.x, rect.origin.x + rect.size.width);
  const double y1 = std::fmax(rect.origin.y, rect.origin.y + rect.size.height);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
  {
    LogMessage("%s: the rectangle is not finite", function);
    return false;
  }
  // Floor and ceil only widen: x 1.2 with width 2.5 spans 1.2 to 3.7, giving left 1 and width 3.
  const int left = ToRegion(std::floor(x0));
  const int top = ToRegion(std::floor(y0));
  pixels = cairo_rectangle_int_t{left, top, ToRegion(std::ceil(x1)) - left, ToRegion(std::ceil(y1)) - top};
  return true;
}

} // namespace

ShapeRef ShapeCreateEmpty()
{
  return new Shape(cairo_region_create());
}

ShapeRef ShapeCreateWithRect(const Rect& rect)
{
  cairo_rectangle_int_t pixels;
  if (!ToPixels(rect, pixels, "ShapeCreateWithRect"))
    return nullptr;
  return new Shape(cairo_region_create_rectangle(&pixels));
}

ShapeRef ShapeCreateMutableCopy(ShapeRef shape)
{
  if (IsNull(shape, "ShapeCreateMutableCopy", "shape"))
    return nullptr;
  return new Shape(cairo_region_copy(shape->region));
}

ShapeRef ShapeRetain(ShapeRef shape)
{
  return RetainObject(shape);
}

void ShapeRelease(ShapeRef shape)
{
  ReleaseObject(shape);
}

void ShapeUnionWithRect(ShapeRef shape, const Rect& rect)
{
  cairo_rectangle_int_t pixels;
  if (!IsNull(shape, "ShapeUnionWithRect", "shape") && ToPixels(rect, pixels, "ShapeUnionWithRect"))
    cairo_region_union_rectangle(shape->region, &pixels);
}

void ShapeIntersectWithRect(ShapeRef shape, const Rect& rect)
{
  cairo_rectangle_int_t pixels;
  // A refused rectangle leaves the shape as it was rather than emptying it.
  if (!IsNull(shape, "ShapeIntersectWithRect", "shape") && ToPixels(rect, pixels, "ShapeIntersectWithRect"))
    cairo_region_intersect_rectangle(shape->region, &pixels);
}

void ShapeOffset(ShapeRef shape, double dx, double dy)
{
  if (IsNull(shape, "ShapeOffset", "shape"))
    return;
  if (!std::isfinite(dx) || !std::isfinite(dy))
  {
    LogMessage("ShapeOffset: the offset is not finite");
    return;
  }
  // Each call rounds by itself, halves away from zero, so two offsets of 0.4 move nothing while
  // one of 0.8 moves a pixel.
  cairo_region_translate(shape->region, ToRegion(std::round(dx)), ToRegion(std::round(dy)));
}

Rect ShapeGetBounds(ShapeRef shape)
{
  if (IsNull(shape, "ShapeGetBounds", "shape") || cairo_region_is_empty(shape->region))
    return Rect{};
  cairo_rectangle_int_t bounds;
  cairo_region_get_extents(shape->region, &bounds);
  return RectMake(bounds.x, bounds.y, bounds.width, bounds.height);
}

bool ShapeIsEmpty(ShapeRef shape)
{
  return IsNull(shape, "ShapeIsEmpty", "shape") || cairo_region_is_empty(shape->region);
}

} // namespace Tessel::Platform::Gfx
