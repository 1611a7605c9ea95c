#pragma once

namespace Tessel::Platform::Gfx {

// Geometry in user-space units. The base space of every context is y-up:
// user y = 0 is the bottom row of the pixels.
struct Point
{
  double x = 0.0;
  double y = 0.0;
};

struct Size
{
  double width = 0.0;
  double height = 0.0;
};

struct Rect
{
  Point origin;
  Size size;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform
{
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double tx = 0.0;
  double ty = 0.0;
};

// RGBA components in [0, 1], not premultiplied.
struct Color
{
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;
};

// A colour of a gradient at a location from 0 (its start point) to 1 (its
// end point).
struct GradientStop
{
  double location = 0.0;
  Color color;
};

inline Rect RectMake(double x, double y, double width, double height)
{
  return Rect{Point{x, y}, Size{width, height}};
}

inline AffineTransform AffineTransformMake(double a, double b, double c, double d, double tx, double ty)
{
  return AffineTransform{a, b, c, d, tx, ty};
}

// t1 applied first, then t2.
inline AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
  return AffineTransform{t1.a * t2.a + t1.b * t2.c,
                         t1.a * t2.b + t1.b * t2.d,
                         t1.c * t2.a + t1.d * t2.c,
                         t1.c * t2.b + t1.d * t2.d,
                         t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                         t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

inline Point PointApplyAffineTransform(const Point& p, const AffineTransform& t)
{
  return Point{t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

} // namespace Tessel::Platform::Gfx
