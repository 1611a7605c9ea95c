/*
 * Draws a viewer's curve as a line or as bars and tells whether a point hits it. Draw has
 * GetSampling work out the sample count and steps, draws nothing when that refuses, and otherwise
 * picks one of four routines by style and anti-aliasing. Each walks a coordinate along the width,
 * or the height when vertical, scales it to an x position and takes the curve there from CurveAt.
 * HitTest reads the curve directly, without the sampling.
 */
#include "widgets/CCurveGraphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics/C2DFloatPoint.h"
#include "graphics/IDrawSurface.h"
#include "graphics/SaturatingInt.h"
#include "widgets/PixelCoordinates.h"

namespace Tessel::DataModel::GUIWidgets {

using Core::C2DPoint;
using Graphics::C2DFloatPoint;
using Graphics::SaturatingInt;

namespace {

// v converted to double, 0.5 added, truncated toward zero (so negative
// values are not rounded to nearest).
double Round(float value)
{
  // 2.5 gives 3, but -2.6 becomes -2.1 and then -2.
  return std::trunc(static_cast<double>(value) + 0.5);
}

// A count computed in double, within 0..limit.
int BoundedCount(double count, int limit)
{
  // Written as a negation so that NaN gives 0 too. The limit is then tested before the cast,
  // because converting a double beyond int's range is undefined.
  if (!(count > 0.0))
    return 0;
  return count >= limit ? limit : static_cast<int>(count);
}

} // namespace

// What steps 1 to 4 of a draw decide: n samples, the step u along the width
// and t along the height, and the reciprocals that turn a coordinate into
// an x position.
struct CCurveGraphics::SSampling
{
  int width = 0;
  int height = 0;
  int count = 0;
  float u = 0.0f;
  float t = 0.0f;
  float inverseWidth = 0.0f;
  float inverseHeight = 0.0f;
  bool vertical = false;
};

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer) : m_viewer(viewer)
{
  // Zoom and size share a command, being the two factors of the extra pixels computed below.
  m_viewer.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  GetSizeChangedEvent().AddListener(m_extraPixelsCommand);
  m_viewer.GetViewChangedEvent().AddListener(m_redrawCommand);
}

CCurveGraphics::~CCurveGraphics()
{
  // The destructor still uses the viewer, so the viewer must outlive this object.
  m_viewer.GetViewChangedEvent().RemoveListener(&m_redrawCommand);
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_viewer.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
}

void CCurveGraphics::SetColor(const Graphics::CRGBColor& color)
{
  SetAndRedraw(m_color, color);
}

void CCurveGraphics::SetPenStyle(int style)
{
  SetAndRedraw(m_penStyle, style);
}

void CCurveGraphics::SetGraphStyle(int style)
{
  SetAndRedraw(m_graphStyle, style);
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
  SetAndRedraw(m_antiAlias, antiAlias);
}

void CCurveGraphics::SetSampleRate(float rate)
{
  // NaN leaves the rate as it was; it would slip past the limit below, since comparing it with >
  // is false.
  if (std::isnan(rate))
    return;
  if (rate > kMaxSampleRate)
  {
    if (!m_rateLimitLogged)
      std::fprintf(stderr, "Curve graph: a sample rate of %g per pixel is more than %g; %g is used\n",
                   static_cast<double>(rate), static_cast<double>(kMaxSampleRate),
                   static_cast<double>(kMaxSampleRate));
    m_rateLimitLogged = true;
    rate = kMaxSampleRate;
  }
  SetAndRedraw(m_sampleRate, rate);
}

float CCurveGraphics::GetXExtraPixels() const
{
  // The width the zoom adds: 0 at zoom 1, and 300 pixels at zoom 2.5 over a width of 200.
  return (m_viewer.GetXConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CCurveGraphics::GetYExtraPixels() const
{
  return (m_viewer.GetYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

bool CCurveGraphics::GetSampling(SSampling& s) const
{
  s.width = GetSize().width;
  s.height = GetSize().height;
  if (s.width <= 0 || s.height <= 0)
    return false;
  s.vertical = m_viewer.IsVertical();
  const int length = s.vertical ? s.height : s.width;
  // Bounded whatever the rate or the positions count asks.
  const int maxCount = BoundedCount(static_cast<double>(length) * kMaxSampleRate, kMaxSamples);

  // Samples lie 1/rate pixels apart, 2 for a rate of 0.5. A rate of 0 gives a step of 0, which the
  // check further down refuses unless a positions count replaces the step.
  s.u = s.t = m_sampleRate != 0.0f ? 1.0f / m_sampleRate : 0.0f;
  const int visible = SaturatingInt(m_viewer.GetXConfig().GetVisiblePositionsCount());
  if (visible == -1)
    s.count = BoundedCount(Round(static_cast<float>(length) * m_sampleRate), maxCount);
  else
  {
    if (visible <= 1)
      return false;
    s.count = std::min(visible, maxCount);
    // The positions are spread from edge to edge: 5 of them over a width of 201 lie 200 / 4 = 50
    // pixels apart, the last one on pixel 200. The rate plays no part here.
    s.u = static_cast<float>(s.width - 1) / static_cast<float>(s.count - 1);
    s.t = static_cast<float>(s.height - 1) / static_cast<float>(s.count - 1);
  }
  // Both steps must be positive, though a draw uses just one, so with a positions count an area
  // one pixel wide or high shows nothing. A negative rate ends here as well, and the negated form
  // also refuses NaN.
  if (!(s.u > 0.0f && s.count > 1 && s.t > 0.0f))
    return false;
  // Divided by the size less one, so that the last pixel reaches position 1: 199 in a width of
  // 200.
  s.inverseWidth = 1.0f / static_cast<float>(s.width - 1);
  s.inverseHeight = 1.0f / static_cast<float>(s.height - 1);
  return true;
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* /*update*/)
{
  SSampling s;
  if (!GetSampling(s))
    return;
  surface.SaveState();
  surface.SetTransparentBackground(true);
  surface.SetColor(m_color);
  surface.SetPenStyle(m_penStyle);
  // Any style other than kBarGraph draws the line.
  const bool bars = m_graphStyle == kBarGraph;
  if (m_antiAlias)
    bars ? DrawFloatBars(surface, s) : DrawFloatLine(surface, s);
  else
    bars ? DrawIntegerBars(surface, s) : DrawIntegerLine(surface, s);
  surface.RestoreState();
}

void CCurveGraphics::DrawFloatLine(Graphics::IDrawSurface& surface, const SSampling& s) const
{
  const float w1 = static_cast<float>(s.width - 1);
  const float h1 = static_cast<float>(s.height - 1);
  const float h = static_cast<float>(s.height);
  std::vector<C2DFloatPoint> points(static_cast<std::size_t>(s.count));
  float coordinate = 0.0f;
  if (s.vertical)
  {
    for (C2DFloatPoint& point : points)
    {
      point = C2DFloatPoint(CurveAt(coordinate * s.inverseHeight) * w1, coordinate);
      coordinate += s.t;
    }
  }
  else
  {
    for (C2DFloatPoint& point : points)
    {
      // Rows count downwards, so the curve is flipped: at a height of 100, value 0 lands on 99,
      // value 1 on 0 and value 0.25 on 74.25.
      point = C2DFloatPoint(coordinate, h - CurveAt(coordinate * s.inverseWidth) * h1 - 1.0f);
      coordinate += s.u;
    }
  }
  surface.DrawPolyline(points.data(), s.count);
  // When the last sample falls short of the far edge, a segment joins it to
  // the curve's end there.
  const C2DFloatPoint& last = points.back();
  // A width of 200 at rate 0.5 takes 100 samples, the last at 198. That is short of 199, so the
  // segment is needed.
  if (s.vertical && last.y < h1)
    surface.DrawLine(last, C2DFloatPoint(CurveAt(1.0f) * w1, h1));
  else if (!s.vertical && last.x < w1)
    surface.DrawLine(last, C2DFloatPoint(w1, h - CurveAt(1.0f) * h1 - 1.0f));
}

void CCurveGraphics::DrawIntegerLine(Graphics::IDrawSurface& surface, const SSampling& s) const
{
  const float w1 = static_cast<float>(s.width - 1);
  const float h1 = static_cast<float>(s.height - 1);
  std::vector<C2DPoint> points(static_cast<std::size_t>(s.count));
  float coordinate = 0.0f;
  float last = 0.0f;
  for (C2DPoint& point : points)
  {
    // Kept before the step is added; after the loop, coordinate is already one step past the last
    // point.
    last = coordinate;
    if (s.vertical)
    {
      point = C2DPoint(RoundPixel(CurveAt(coordinate * s.inverseHeight) * w1), RoundPixel(coordinate));
      coordinate += s.t;
    }
    else
    {
      const int row = RowFromBottom(s.height, RoundPixel(CurveAt(coordinate * s.inverseWidth) * h1));
      point = C2DPoint(RoundPixel(coordinate), row);
      coordinate += s.u;
    }
  }
  surface.DrawPolyline(points.data(), s.count);
  // The last coordinate itself, not its pixel, decides the closing segment.
  if (last < (s.vertical ? h1 : w1))
  {
    const C2DPoint end = s.vertical ? C2DPoint(RoundPixel(CurveAt(1.0f) * w1), s.height - 1)
                                    : C2DPoint(s.width - 1, RowFromBottom(s.height, RoundPixel(CurveAt(1.0f) * h1)));
    surface.DrawLine(points.back(), end);
  }
}

void CCurveGraphics::DrawFloatBars(Graphics::IDrawSurface& surface, const SSampling& s) const
{
  const float w1 = static_cast<float>(s.width - 1);
  const float h1 = static_cast<float>(s.height - 1);
  const float h = static_cast<float>(s.height);
  const float defaultPosition = m_viewer.GetYConfig().GetDefaultPosition(false);
  float coordinate = 0.0f;
  if (s.vertical)
  {
    const float base = defaultPosition * w1;
    for (int i = 0; i < s.count; ++i, coordinate += s.t)
    {
      const C2DFloatPoint point(CurveAt(coordinate * s.inverseHeight) * w1, coordinate);
      if (std::fabs(point.x - base) >= 1.0f)
        surface.DrawLine(point, C2DFloatPoint(base, coordinate));
      else
        surface.DrawPoint(point);
    }
  }
  else
  {
    // The same flip as for the curve, so a value at the default position gives a bar of no length.
    // Under one pixel, a point stands in for the line.
    const float base = h1 - defaultPosition * h1;
    for (int i = 0; i < s.count; ++i, coordinate += s.u)
    {
      const C2DFloatPoint point(coordinate, h - CurveAt(coordinate * s.inverseWidth) * h1 - 1.0f);
      if (std::fabs(point.y - base) >= 1.0f)
        surface.DrawLine(point, C2DFloatPoint(coordinate, base));
      else
        surface.DrawPoint(point);
    }
  }
}

void CCurveGraphics::DrawIntegerBars(Graphics::IDrawSurface& surface, const SSampling& s) const
{
  const float w1 = static_cast<float>(s.width - 1);
  const float h1 = static_cast<float>(s.height - 1);
  const float defaultPosition = m_viewer.GetYConfig().GetDefaultPosition(false);
  float coordinate = 0.0f;
  if (s.vertical)
  {
    // Rounded the same way as the bar's end, so a value at the default falls on the same column
    // and becomes a point.
    const int base = RoundPixel(defaultPosition * w1);
    for (int i = 0; i < s.count; ++i, coordinate += s.t)
    {
      // The curve is read at the rounded row, not at the coordinate.
      const int row = RoundPixel(coordinate);
      const int x = RoundPixel(CurveAt(static_cast<float>(row) * s.inverseHeight) * w1);
      if (x != base)
        surface.DrawLine(C2DPoint(x, row), C2DPoint(base, row));
      else
        surface.DrawPoint(C2DPoint(base, row));
    }
  }
  else
  {
    // The base row is truncated, without the half the other variants add,
    // and the bars run while the coordinate is inside the width, however
    // many samples that makes; the count only stops a coordinate that no
    // longer grows.
    const int base = RowFromBottom(s.height, SaturatingInt(defaultPosition * h1));
    const float width = static_cast<float>(s.width);
    // Width 9 at rate 0.25 has a step of 4 and a sample count of 2, yet bars appear at 0, 4 and 8.
    // The limit is then ceil(2.25) + 1 = 4, one more than the width lets through.
    const int limit = BoundedCount(std::ceil(static_cast<double>(s.width) / s.u) + 1.0, kMaxSamples);
    for (int i = 0; i < limit && coordinate < width; ++i, coordinate += s.u)
    {
      const int column = RoundPixel(coordinate);
      const int y = RowFromBottom(s.height, RoundPixel(CurveAt(static_cast<float>(column) * s.inverseWidth) * h1));
      if (y != base)
        surface.DrawLine(C2DPoint(column, y), C2DPoint(column, base));
      else
        surface.DrawPoint(C2DPoint(column, base));
    }
  }
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point)
{
  const int width = GetSize().width;
  const int height = GetSize().height;
  if (width <= 0 || height <= 0)
    return false;
  const float h1 = static_cast<float>(height - 1);
  const float position = static_cast<float>(point.x) / static_cast<float>(width - 1);
  // In double: a far curve row must not overflow the comparisons.
  const double curveRow = Round((1.0f - CurveAt(position)) * h1);
  const double row = point.y;
  // The line is easier to hit than its own row: with the curve on row 40, rows 38 to 41 count.
  if (m_graphStyle != kBarGraph)
    return curveRow - 2.0 <= row && row <= curveRow + 1.0;
  const double baseRow = Round((1.0f - m_viewer.GetYConfig().GetDefaultPosition(false)) * h1);
  // Bars are hit between base and curve. With the base on row 50, a curve on row 20 is hit on rows
  // 20 to 49, and one on row 70 on rows 50 to 70.
  return row < baseRow ? row >= curveRow : row <= curveRow;
}

} // namespace Tessel::DataModel::GUIWidgets
