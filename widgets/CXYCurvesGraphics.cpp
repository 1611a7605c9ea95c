/*
 * Turns two curves into one array of pixels. Draw prepares the surface and picks integer or float
 * points, then DrawSamples walks the shared parameter, asks both viewers for positions and hands
 * the array over in a single call. Setters and view changes only request a redraw, so new settings
 * show at the next Draw.
 */
#include "widgets/CXYCurvesGraphics.h"

#include <cstdio>
#include <vector>

#include "graphics/C2DFloatPoint.h"
#include "graphics/IDrawSurface.h"
#include "widgets/PixelCoordinates.h"

namespace Tessel::DataModel::GUIWidgets {

using Core::C2DPoint;
using Graphics::C2DFloatPoint;

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
  : m_xViewer(xViewer), m_yViewer(yViewer)
{
  m_xViewer.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  m_yViewer.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  GetSizeChangedEvent().AddListener(m_extraPixelsCommand);
  m_xViewer.GetViewChangedEvent().AddListener(m_redrawCommand);
  m_yViewer.GetViewChangedEvent().AddListener(m_redrawCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
  // The viewers outlive this drawer, so both commands must leave their events before they are
  // destroyed.
  m_yViewer.GetViewChangedEvent().RemoveListener(&m_redrawCommand);
  m_xViewer.GetViewChangedEvent().RemoveListener(&m_redrawCommand);
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_yViewer.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_xViewer.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
}

void CXYCurvesGraphics::SetColor(const Graphics::CRGBColor& color)
{
  SetAndRedraw(m_color, color);
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
  SetAndRedraw(m_penStyle, style);
}

void CXYCurvesGraphics::SetGraphStyle(int style)
{
  SetAndRedraw(m_graphStyle, style == kCurve ? kCurve : kDots);
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
  SetAndRedraw(m_antiAlias, antiAlias);
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
  if (count > kMaxPositionsCount)
  {
    if (!m_countLimitLogged)
      std::fprintf(stderr, "XY curves graph: %d positions are more than %d; %d are used\n", count,
                   kMaxPositionsCount, kMaxPositionsCount);
    m_countLimitLogged = true;
    // Limited before the comparison: after 100000, a call with 70000 also becomes 65536 and
    // requests no redraw.
    count = kMaxPositionsCount;
  }
  SetAndRedraw(m_positionsCount, count);
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
  // The x curve's value axis runs across the width, hence the viewer's y configuration here. Zoom
  // 1.5 at width 200 gives 100; a zoom below 1 gives a negative result.
  return (m_xViewer.GetYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
  return (m_yViewer.GetYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* /*update*/)
{
  // Also protects DrawSamples, which divides by count - 1 and sizes a vector by count.
  if (m_positionsCount <= 1)
    return;
  surface.SaveState();
  surface.SetTransparentBackground(true);
  surface.SetColor(m_color);
  surface.SetPenStyle(m_penStyle);
  const int width = GetSize().width;
  const int height = GetSize().height;
  // Scaling by size less one puts position 1 on the last pixel: at width 200, x runs from 0 to
  // 199.
  const float w1 = static_cast<float>(width - 1);
  const float h1 = static_cast<float>(height - 1);
  if (m_antiAlias)
  {
    const float h = static_cast<float>(height);
    // Rows count downwards, so y is flipped: at height 100, y = 0 gives row 99 and y = 1 gives row
    // 0.
    DrawSamples<C2DFloatPoint>(surface, [=](float x, float y) { return C2DFloatPoint(x * w1, h - y * h1 - 1.0f); });
  }
  else
  {
    // Rounds to whole pixels before flipping the row; the float branch keeps fractions such as
    // 99.5.
    DrawSamples<C2DPoint>(surface, [=](float x, float y) {
      return C2DPoint(RoundPixel(x * w1), RowFromBottom(height, RoundPixel(y * h1)));
    });
  }
  surface.RestoreState();
}

// Samples both curves at positions t from 0 to 1, t accumulated in single
// precision, and draws the points place makes of them in one call.
template <typename Point, typename Place>
void CXYCurvesGraphics::DrawSamples(Graphics::IDrawSurface& surface, Place place) const
{
  const int count = m_positionsCount;
  std::vector<Point> points(static_cast<std::size_t>(count));
  // Dividing by count - 1 includes both ends: 5 samples step by 0.25 and reach 1. Where the step
  // is inexact in binary, as with 1024 samples, the last t can miss 1 slightly.
  const float step = 1.0f / static_cast<float>(count - 1);
  float t = 0.0f;
  for (Point& point : points)
  {
    point = place(m_xViewer.CurvePositionAt(t, false), m_yViewer.CurvePositionAt(t, false));
    t += step;
  }
  if (m_graphStyle == kCurve)
    surface.DrawPolyline(points.data(), count);
  else
    surface.DrawPoints(points.data(), count);
}

} // namespace Tessel::DataModel::GUIWidgets
