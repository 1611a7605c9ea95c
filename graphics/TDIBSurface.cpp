#include "graphics/TDIBSurface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/PixelIterator.h"

namespace Tessel::Graphics {

namespace {

using Wide = long long;

constexpr float kOneStep = 0.003921569f; // 1/255

// Outcodes against the clip limits: 1 below, 2 above, 4 right, 8 left.
template <typename T>
int Outcode(T x, T y, T left, T right, T top, T bottom)
{
  int code = y > bottom ? 1 : (y < top ? 2 : 0);
  code |= x > right ? 4 : (x < left ? 8 : 0);
  return code;
}

// Where the segment (a0, b0)-(a1, b1) crosses b = edge, along a: for the
// integer clip a0 + (edge - b0) * (a1 - a0) / (b1 - b0) with a product that
// cannot overflow, truncating toward zero.
Wide Across(Wide edge, Wide a0, Wide b0, Wide a1, Wide b1)
{
  return a0 + static_cast<Wide>(static_cast<__int128>(edge - b0) * (a1 - a0) / (b1 - b0));
}

// For the float clip, in double from the endpoint nearer the edge: from a
// far one (1e30, say) the few pixels that matter would be lost in its
// magnitude. Coordinates of floats cannot overflow a double here.
double Across(double edge, double a0, double b0, double a1, double b1)
{
  const double slope = (a1 - a0) / (b1 - b0);
  return std::fabs(edge - b1) < std::fabs(edge - b0) ? a1 + (edge - b1) * slope : a0 + (edge - b0) * slope;
}

// Cohen-Sutherland: moves the endpoints onto the clip edges; false when the
// segment lies outside. Should rounding keep a float endpoint just off an
// edge, it is pinned to the limits.
template <typename T>
bool Clip(T& x0, T& y0, T& x1, T& y1, T left, T right, T top, T bottom)
{
  int c0 = Outcode(x0, y0, left, right, top, bottom);
  int c1 = Outcode(x1, y1, left, right, top, bottom);
  for (int round = 0; (c0 | c1) != 0; ++round)
  {
    if ((c0 & c1) != 0)
      return false;
    if (round == 8)
    {
      for (T* x : {&x0, &x1})
        *x = std::clamp(*x, left, right);
      for (T* y : {&y0, &y1})
        *y = std::clamp(*y, top, bottom);
      break;
    }
    const bool first = c0 != 0;
    const int code = first ? c0 : c1;
    T x, y;
    if (code & 1)
      x = Across(bottom, x0, y0, x1, y1), y = bottom;
    else if (code & 2)
      x = Across(top, x0, y0, x1, y1), y = top;
    else if (code & 4)
      y = Across(right, y0, x0, y1, x1), x = right;
    else
      y = Across(left, y0, x0, y1, x1), x = left;
    (first ? x0 : x1) = x;
    (first ? y0 : y1) = y;
    (first ? c0 : c1) = Outcode(x, y, left, right, top, bottom);
  }
  return true;
}

// A weight in floats times 255, truncated and kept to a byte.
int Weight(float w)
{
  return std::clamp(static_cast<int>(w * 255.0f), 0, 255);
}

float Frac(float v)
{
  return v - static_cast<float>(static_cast<int>(v));
}

} // namespace

template <typename It>
TDIBSurface<It>::TDIBSurface(Platform::Gfx::ContextRef context)
  : CBitmapSurface(context)
  , m_pixels(MakePixelIterator<It>(context))
  , m_pen(It::MakePen(CRGBColor()))
{
}

template <typename It>
void TDIBSurface<It>::SetColor(const CRGBColor& color)
{
  CBitmapSurface::SetColor(color);
  m_pen = It::MakePen(color);
}

template <typename It>
void TDIBSurface<It>::RestoreState()
{
  CBitmapSurface::RestoreState();
  m_pen = It::MakePen(GetCurrentColor());
}

template <typename It>
Platform::Gfx::ContextRef TDIBSurface<It>::Detach()
{
  m_pixels.Detach();
  return CBitmapSurface::Detach();
}

template <typename It>
bool TDIBSurface<It>::Prepare()
{
  if (!m_pixels.GetBits())
    return false;
  m_origin = GetOrigin();
  const Core::C2DRectangle clip = GetClipRect();
  // In device pixels, within the bitmap whatever the context reports.
  const Wide x0 = std::max<Wide>(Wide{clip.x} + m_origin.x, 0);
  const Wide y0 = std::max<Wide>(Wide{clip.y} + m_origin.y, 0);
  const Wide x1 = std::min<Wide>(Wide{clip.x} + m_origin.x + clip.width, m_pixels.GetWidth());
  const Wide y1 = std::min<Wide>(Wide{clip.y} + m_origin.y + clip.height, m_pixels.GetHeight());
  if (x1 <= x0 || y1 <= y0)
    return false;
  m_clip = Core::C2DRectangle(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                              static_cast<int>(y1 - y0));
  m_left = static_cast<double>(x0);
  m_right = static_cast<double>(x1 - 1);
  m_top = static_cast<double>(y0);
  m_bottom = static_cast<double>(y1 - 1);
  return true;
}

template <typename It>
void TDIBSurface<It>::Plot(long long x, long long y, int weight)
{
  if (weight <= 0 || x < m_clip.x || x >= Wide{m_clip.x} + m_clip.width || y < m_clip.y ||
      y >= Wide{m_clip.y} + m_clip.height)
    return;
  m_pixels.Blend(static_cast<int>(x), static_cast<int>(y), m_pen, weight);
}

template <typename It>
void TDIBSurface<It>::Line(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
  Wide x0 = Wide{from.x} + m_origin.x, y0 = Wide{from.y} + m_origin.y;
  Wide x1 = Wide{to.x} + m_origin.x, y1 = Wide{to.y} + m_origin.y;
  if (!Clip<Wide>(x0, y0, x1, y1, m_clip.x, Wide{m_clip.x} + m_clip.width - 1, m_clip.y,
                  Wide{m_clip.y} + m_clip.height - 1))
    return;
  // Bresenham along the major axis; a 45-degree line runs along x.
  int v0 = static_cast<int>(x0), m0 = static_cast<int>(y0), v1 = static_cast<int>(x1), m1 = static_cast<int>(y1);
  const bool steep = std::abs(v1 - v0) < std::abs(m1 - m0);
  if (steep)
  {
    std::swap(v0, m0);
    std::swap(v1, m1);
  }
  if (v0 > v1)
  {
    std::swap(v0, v1);
    std::swap(m0, m1);
  }
  const int major = v1 - v0;
  const int minor = std::abs(m1 - m0);
  const int step = m0 < m1 ? 1 : -1;
  int error = major / 2;
  for (int v = v0, m = m0; v <= v1; ++v)
  {
    if (steep)
      m_pixels.Write(m, v, m_pen);
    else
      m_pixels.Write(v, m, m_pen);
    error -= minor;
    if (error < 0)
    {
      m += step;
      error += major;
    }
  }
}

template <typename It>
void TDIBSurface<It>::Point(const Core::C2DPoint& point)
{
  const Wide x = Wide{point.x} + m_origin.x, y = Wide{point.y} + m_origin.y;
  if (x >= m_clip.x && x < Wide{m_clip.x} + m_clip.width && y >= m_clip.y && y < Wide{m_clip.y} + m_clip.height)
    m_pixels.Write(static_cast<int>(x), static_cast<int>(y), m_pen);
}

template <typename It>
void TDIBSurface<It>::Point(const C2DFloatPoint& point)
{
  const double x = double{point.x} + m_origin.x, y = double{point.y} + m_origin.y;
  // Beyond the limits (NaN too) nothing is written, and the pixel indices
  // would not fit an int.
  if (!(x > m_left - 2.0 && x < m_right + 2.0 && y > m_top - 2.0 && y < m_bottom + 2.0))
    return;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const float fx = static_cast<float>(x - px), fy = static_cast<float>(y - py);
  // Each pixel takes the weight of its diagonal neighbour's share.
  const struct
  {
    int dx, dy;
    float weight;
  } splat[] = {{0, 0, fx * fy}, {1, 0, (1 - fx) * fy}, {0, 1, fx * (1 - fy)}, {1, 1, (1 - fx) * (1 - fy)}};
  for (const auto& s : splat)
  {
    const int cx = px + s.dx, cy = py + s.dy;
    // Strictly inside: the outermost columns and rows of the clip stay.
    if (cx > m_left && cx < m_right && cy > m_top && cy < m_bottom)
      m_pixels.Blend(cx, cy, m_pen, Weight(s.weight));
  }
}

template <typename It>
void TDIBSurface<It>::Line(const C2DFloatPoint& from, const C2DFloatPoint& to)
{
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (ClipLine(from, to, x0, y0, x1, y1))
    WuLine(x0, y0, x1, y1);
}

template <typename It>
bool TDIBSurface<It>::ClipLine(const C2DFloatPoint& from, const C2DFloatPoint& to, float& x0, float& y0, float& x1,
                               float& y1) const
{
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
    return false;
  // Clipped in double and in one order of the endpoints, so that a line
  // draws the same pixels whichever way it is given.
  const bool reversed = to.x < from.x || (to.x == from.x && to.y < from.y);
  const C2DFloatPoint& first = reversed ? to : from;
  const C2DFloatPoint& last = reversed ? from : to;
  double cx0 = double{first.x} + m_origin.x, cy0 = double{first.y} + m_origin.y;
  double cx1 = double{last.x} + m_origin.x, cy1 = double{last.y} + m_origin.y;
  if (!Clip(cx0, cy0, cx1, cy1, m_left, m_right, m_top, m_bottom))
    return false;
  // Within the clip from here on: every loop of WuLine runs over its pixels.
  const auto inX = [this](double v) { return static_cast<float>(std::clamp(v, m_left, m_right)); };
  const auto inY = [this](double v) { return static_cast<float>(std::clamp(v, m_top, m_bottom)); };
  x0 = inX(cx0);
  y0 = inY(cy0);
  x1 = inX(cx1);
  y1 = inY(cy1);
  return true;
}

template <typename It>
void TDIBSurface<It>::WuLine(float x0, float y0, float x1, float y1)
{
  // Along the major axis; ties run along x.
  const bool xMajor = std::fabs(y1 - y0) <= std::fabs(x1 - x0);
  float v0 = xMajor ? x0 : y0, m0 = xMajor ? y0 : x0, v1 = xMajor ? x1 : y1, m1 = xMajor ? y1 : x1;
  if (v0 > v1)
  {
    std::swap(v0, v1);
    std::swap(m0, m1);
  }
  const float gradient = v1 - v0 == 0.0f ? 0.0f : (m1 - m0) / (v1 - v0);
  const float minorLimit = static_cast<float>(xMajor ? m_bottom : m_right);
  const auto plot = [this, xMajor](int v, int m, int weight) { PlotAlong(xMajor, v, m, weight); };
  // Endpoints, weighted by how much of their pixel the line covers.
  const auto endpoint = [&](int v, float yend, float gap) {
    const int i = static_cast<int>(yend);
    const float f = yend - static_cast<float>(i);
    plot(v, i, Weight((1 - f) * gap));
    if (static_cast<float>(i + 1) <= minorLimit)
      plot(v, i + 1, Weight(f * gap));
  };
  const int start = static_cast<int>(v0 + 0.5f);
  const float firstYend = m0 + gradient * (static_cast<float>(start) - v0);
  endpoint(start, firstYend, 1 - Frac(v0 + 0.5f));
  const int end = static_cast<int>(v1 + 0.5f);
  endpoint(end, m1 + gradient * (static_cast<float>(end) - v1), Frac(v1 + 0.5f));
  WuInterior(xMajor, m0, m1, firstYend, gradient, start, end);
}

template <typename It>
void TDIBSurface<It>::WuInterior(bool xMajor, float m0, float m1, float firstYend, float gradient, int start, int end)
{
  const auto plot = [this, xMajor](int v, int m, int weight) { PlotAlong(xMajor, v, m, weight); };
  if (std::fabs(m1 - m0) >= kOneStep)
  {
    float c = firstYend + gradient;
    for (int k = start + 1; k < end; ++k, c += gradient)
    {
      const int i = static_cast<int>(c);
      const int w = Weight(c - static_cast<float>(i));
      plot(k, i + 1, w);
      plot(k, i, 255 - w);
    }
    return;
  }
  // Parallel to an axis: on a whole row (column) the interior is opaque.
  const float b = m0;
  const int nearest = static_cast<int>(b + 0.5f);
  if (std::fabs(b - static_cast<float>(nearest)) < kOneStep)
  {
    for (int k = start + 1; k < end; ++k)
    {
      const int x = xMajor ? k : nearest, y = xMajor ? nearest : k;
      if (x >= m_clip.x && x < m_clip.x + m_clip.width && y >= m_clip.y && y < m_clip.y + m_clip.height)
        m_pixels.Write(x, y, m_pen);
    }
    return;
  }
  const int i = static_cast<int>(b);
  const int w = Weight(b - static_cast<float>(i));
  for (int k = start + 1; k < end; ++k)
  {
    plot(k, i + 1, w);
    plot(k, i, 255 - w);
  }
}

template <typename It>
void TDIBSurface<It>::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
  if (Prepare())
    Line(from, to);
}

template <typename It>
void TDIBSurface<It>::DrawPolyline(const Core::C2DPoint* points, int count)
{
  if (!points || count < 2 || !Prepare())
    return;
  for (int i = 0; i + 1 < count; ++i)
    Line(points[i], points[i + 1]);
}

template <typename It>
void TDIBSurface<It>::DrawPoint(const Core::C2DPoint& point)
{
  if (Prepare())
    Point(point);
}

template <typename It>
void TDIBSurface<It>::DrawPoints(const Core::C2DPoint* points, int count)
{
  if (!points || count < 1 || !Prepare())
    return;
  for (int i = 0; i < count; ++i)
    Point(points[i]);
}

template <typename It>
void TDIBSurface<It>::DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to)
{
  if (Prepare())
    Line(from, to);
}

template <typename It>
void TDIBSurface<It>::DrawPolyline(const C2DFloatPoint* points, int count)
{
  if (!points || count < 2 || !Prepare())
    return;
  for (int i = 0; i + 1 < count; ++i)
    Line(points[i], points[i + 1]);
}

template <typename It>
void TDIBSurface<It>::DrawPoint(const C2DFloatPoint& point)
{
  if (Prepare())
    Point(point);
}

template <typename It>
void TDIBSurface<It>::DrawPoints(const C2DFloatPoint* points, int count)
{
  if (!points || count < 1 || !Prepare())
    return;
  for (int i = 0; i < count; ++i)
    Point(points[i]);
}

template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

} // namespace Tessel::Graphics
