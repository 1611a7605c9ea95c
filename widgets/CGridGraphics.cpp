#include "widgets/CGridGraphics.h"

#include <cmath>

#include "graphics/IDrawSurface.h"
#include "widgets/PixelCoordinates.h"
#include "widgets/StepWalk.h"

namespace Tessel::DataModel::GUIWidgets {

using Core::C2DPoint;

namespace {

// Lines of one walk, per pixel of its length: more than any positions and
// subdivision counts a grid can show, few enough to draw at once.
constexpr int kMaxLinesPerPixel = 64;

// The visible positions of an axis; a continuous one counts the pixels.
float VisibleCount(const Controls::IParamViewerConfig& axis, int length)
{
  const float count = axis.GetVisiblePositionsCount();
  return count == -1.0f ? static_cast<float>(length) : count;
}

} // namespace

// One walk of step lines from the default position outward along one axis.
struct CGridGraphics::SWalk
{
  float origin;      // the default position
  float step;        // the signed position step
  float stepSize;    // its size, for the subdivisions
  float scale;       // pixels per position: the length - 1
  int length;        // pixels along the walk
  int across;        // pixels across it, the lines' length
  bool vertical;     // vertical lines at columns, else horizontal lines at rows
  int subdivCount;
  SStyle main;
  SStyle subdiv;

  // Rows count from the bottom: a growing position moves up.
  bool Forward() const { return (step > 0.0f) == vertical; }
  // The pixel of a position along the walk.
  int Coordinate(float position) const
  {
    const int pixel = RoundPixel(position * scale);
    return vertical ? pixel : RowFromBottom(length, pixel);
  }
  // A line across the area at pixel c along the walk.
  void Line(Graphics::IDrawSurface& surface, int c) const
  {
    if (vertical)
      surface.DrawLine(C2DPoint(c, 0), C2DPoint(c, across));
    else
      surface.DrawLine(C2DPoint(0, c), C2DPoint(across, c));
  }
  // Subdivision j of the step ending at c, back toward the previous line
  // (the count plus one in float: the largest count must not overflow).
  int Subdivision(int c, int j) const
  {
    const float parts = static_cast<float>(subdivCount) + 1.0f;
    const int offset = RoundPixel(static_cast<float>(j) * stepSize / parts * scale);
    return ClampToInt(Forward() ? static_cast<long long>(c) - offset : static_cast<long long>(c) + offset);
  }
  bool Beyond(long long c) const { return Forward() ? c >= length : c < 0; }
};

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xAxis, Controls::IParamViewerConfig& yAxis)
  : m_xAxis(xAxis), m_yAxis(yAxis)
{
  GetSizeChangedEvent().AddListener(m_extraPixelsCommand);
  m_xAxis.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  m_yAxis.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  m_xAxis.GetConfigChangedEvent().AddListener(m_redrawCommand);
  m_yAxis.GetConfigChangedEvent().AddListener(m_redrawCommand);
}

CGridGraphics::~CGridGraphics()
{
  m_yAxis.GetConfigChangedEvent().RemoveListener(&m_redrawCommand);
  m_xAxis.GetConfigChangedEvent().RemoveListener(&m_redrawCommand);
  m_yAxis.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_xAxis.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
}

void CGridGraphics::SetDrawXLines(bool draw)
{
  SetAndRedraw(m_drawXLines, draw);
}

void CGridGraphics::SetDrawYLines(bool draw)
{
  SetAndRedraw(m_drawYLines, draw);
}

void CGridGraphics::SetColor(const Graphics::CRGBColor& color)
{
  SetAndRedraw(m_main.color, color);
}

void CGridGraphics::SetOriginColor(const Graphics::CRGBColor& color)
{
  SetAndRedraw(m_origin.color, color);
}

void CGridGraphics::SetSubdivColor(const Graphics::CRGBColor& color)
{
  SetAndRedraw(m_subdiv.color, color);
}

void CGridGraphics::SetPenStyle(int style)
{
  SetAndRedraw(m_main.penStyle, style);
}

void CGridGraphics::SetOriginPenStyle(int style)
{
  SetAndRedraw(m_origin.penStyle, style);
}

void CGridGraphics::SetSubdivPenStyle(int style)
{
  SetAndRedraw(m_subdiv.penStyle, style);
}

void CGridGraphics::SetXSubdivCount(int count)
{
  SetAndRedraw(m_xSubdivCount, count);
}

void CGridGraphics::SetYSubdivCount(int count)
{
  SetAndRedraw(m_ySubdivCount, count);
}

float CGridGraphics::GetXExtraPixels() const
{
  return (m_xAxis.GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CGridGraphics::GetYExtraPixels() const
{
  return (m_yAxis.GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* /*update*/)
{
  const int width = GetSize().width;
  const int height = GetSize().height;
  if (width < 1 || height < 1)
    return;
  surface.SaveState();
  surface.SetTransparentBackground(true);
  const float xCount = VisibleCount(m_xAxis, width);
  if (xCount > 1.0f && m_drawXLines)
    DrawVerticalLines(surface, xCount, width, height);
  const float yCount = VisibleCount(m_yAxis, height);
  if (yCount > 1.0f && m_drawYLines)
    DrawHorizontalLines(surface, yCount, width, height);
  const float origin = m_xAxis.GetDefaultPosition(false);
  if (xCount > 0.0f && m_drawXLines && std::isfinite(origin))
  {
    surface.SetColor(m_origin.color);
    surface.SetPenStyle(m_origin.penStyle);
    const int x = RoundPixel(static_cast<float>(width - 1) * origin);
    surface.DrawLine(C2DPoint(x, 0), C2DPoint(x, height));
  }
  surface.RestoreState();
}

void CGridGraphics::DrawVerticalLines(Graphics::IDrawSurface& surface, float count, int width, int height)
{
  const float step = 1.0f / (count - 1.0f);
  SWalk walk{m_xAxis.GetDefaultPosition(false), step, step, static_cast<float>(width - 1), width, height, true,
             m_xSubdivCount, m_main, m_subdiv};
  Walk(surface, walk);
  walk.step = -walk.step;
  Walk(surface, walk);
}

void CGridGraphics::DrawHorizontalLines(Graphics::IDrawSurface& surface, float count, int width, int height)
{
  const float step = 1.0f / (count - 1.0f);
  const float origin = m_yAxis.GetDefaultPosition(false);
  const float scale = static_cast<float>(height - 1);
  if (std::isfinite(origin))
  {
    surface.SetColor(m_origin.color);
    surface.SetPenStyle(m_origin.penStyle);
    const int y = RowFromBottom(height, RoundPixel(origin * scale));
    surface.DrawLine(C2DPoint(0, y), C2DPoint(width, y));
  }
  SWalk walk{origin, step, step, scale, height, width, false, m_ySubdivCount, m_main, m_subdiv};
  Walk(surface, walk);
  walk.step = -walk.step;
  Walk(surface, walk);
}

// Positions origin + k * step for k = 1, 2, ..., each a step line and the
// subdivision lines between it and the previous one, until the first line
// beyond the far edge, whose subdivisions inside the area end the walk.
// The walk starts where FirstStepPosition says for the near edge and
// draws at most kMaxLinesPerPixel lines a pixel, so that a default far
// outside the view, a step that no longer moves a float position or a huge
// subdivision count ends at once.
void CGridGraphics::Walk(Graphics::IDrawSurface& surface, const SWalk& w) const
{
  if (!std::isfinite(w.origin) || !(w.step != 0.0f))
    return;
  const bool forward = w.Forward();
  const auto setStyle = [&surface](const SStyle& style) {
    surface.SetColor(style.color);
    surface.SetPenStyle(style.penStyle);
  };

  // Where the view begins along the walk, in pixels from position 0.
  const double nearEdge = forward == w.vertical ? 0.0 : static_cast<double>(w.length - 1);
  float position = 0.0f;
  if (!FirstStepPosition(w.origin, w.step, nearEdge / w.scale, position))
    return;
  int skipped = 0;
  long long budget = kMaxLinesPerPixel * (static_cast<long long>(w.length) + 4);
  const auto lineInBudget = [&surface, &w, &budget](int c) {
    w.Line(surface, c);
    return --budget > 0;
  };
  for (;; position += w.step)
  {
    const int c = w.Coordinate(position);
    if (w.Beyond(c))
    {
      if (w.subdivCount > 0)
        setStyle(w.subdiv);
      // Each candidate counts, drawn or not.
      for (int j = 1; j <= w.subdivCount && --budget > 0; ++j)
        if (!w.Beyond(w.Subdivision(c, j)))
          w.Line(surface, w.Subdivision(c, j));
      return;
    }
    if (forward ? c < 0 : c >= w.length)
    {
      if (++skipped > kAccumulatedSteps + 4)
        return;
      continue;
    }
    if (w.subdivCount > 0)
      setStyle(w.subdiv);
    for (int j = 1; j <= w.subdivCount; ++j)
      if (!lineInBudget(w.Subdivision(c, j)))
        return;
    setStyle(w.main);
    if (!lineInBudget(c))
      return;
  }
}

} // namespace Tessel::DataModel::GUIWidgets
