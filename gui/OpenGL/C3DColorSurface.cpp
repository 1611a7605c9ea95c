#include "gui/OpenGL/C3DColorSurface.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace Tessel::DataModel::GUIWidgets {

namespace {

// Samples of an axis without a positions count.
constexpr int kContinuousSamples = 128;
// More samples along one axis than any screen has pixels: such a surface is
// not drawn (its row caches alone would take gigabytes at the largest
// counts).
constexpr int kMaxSamples = 65536;

// The sampling of one axis; a count below 2 draws nothing.
struct SAxis
{
  int count;
  float low;
  float step;
};

SAxis ReadAxis(const Controls::CParamViewerConfig& config)
{
  SAxis axis{config.GetEffectivePositionsCount(), config.GetMinPosition(false), 0.0f};
  if (axis.count == -1)
  {
    axis.count = kContinuousSamples;
    axis.step = 1.0f / static_cast<float>(kContinuousSamples - 1);
  }
  else if (axis.count > 1)
  {
    const float scaled = config.GetVisiblePositionsCount();
    axis.step = scaled > 1.0f ? 1.0f / (scaled - 1.0f) : 1.0f / static_cast<float>(axis.count - 1);
  }
  return axis;
}

// Whether the rows of the axis can be drawn; says why not in the log when
// the reason is not merely a count below 2, once per refused count (the
// view draws every frame).
bool IsDrawable(const SAxis& axis, char name, int& refusedCount)
{
  if (axis.count <= 1)
    return false;
  if (axis.count > kMaxSamples)
  {
    if (axis.count != refusedCount)
      std::fprintf(stderr, "3D colour surface: %d samples along %c are too many to draw (at most %d)\n", axis.count,
                   name, kMaxSamples);
    refusedCount = axis.count;
    return false;
  }
  return std::isfinite(axis.low) && std::isfinite(axis.step);
}

GLenum PolygonMode(E3DDrawStyle style)
{
  switch (style)
  {
  case k3DDrawPoints:
    return GL_POINT;
  case k3DDrawWireframe:
    return GL_LINE;
  default:
    return GL_FILL;
  }
}

// Into [0, 1], NaN to 0.
float ClampUnit(float value)
{
  if (value >= 1.0f)
    return 1.0f;
  return value > 0.0f ? value : 0.0f;
}

} // namespace

C3DColorSurface::C3DColorSurface(Surface& surface) : m_viewer(surface)
{
  m_gradient.SetStartColor(m_lowColor);
  m_gradient.SetEndColor(m_highColor);
  m_viewer.GetViewChangedEvent().AddListener(GetChildChangedCommand());
}

C3DColorSurface::~C3DColorSurface()
{
  m_viewer.GetViewChangedEvent().RemoveListener(&GetChildChangedCommand());
}

void C3DColorSurface::SetDrawStyle(E3DDrawStyle style)
{
  if (style == m_drawStyle)
    return;
  m_drawStyle = style;
  NotifyChanged();
}

void C3DColorSurface::SetLowColor(const Graphics::CRGBColor& color)
{
  ChangeColor(m_lowColor, color, &Graphics::CHSVColorGradient::SetStartColor);
}

void C3DColorSurface::SetHighColor(const Graphics::CRGBColor& color)
{
  ChangeColor(m_highColor, color, &Graphics::CHSVColorGradient::SetEndColor);
}

void C3DColorSurface::ChangeColor(Graphics::CRGBColor& stored, const Graphics::CRGBColor& color,
                                   void (Graphics::CHSVColorGradient::*setGradientEnd)(const Graphics::CRGBColor&))
{
  if (color == stored)
    return;
  stored = color;
  (m_gradient.*setGradientEnd)(color);
  NotifyChanged();
}

float C3DColorSurface::Sample(float x, float y, SColor& color) const
{
  const float height = m_viewer.SurfacePositionAt(x, y, false);
  color = SColor();
  m_gradient.GetColor(ClampUnit(height), color.red, color.green, color.blue);
  return height;
}

void C3DColorSurface::Emit(float x, float y, float height, const SColor& color, float opacity) const
{
  glColor4f(color.red, color.green, color.blue, opacity);
  glVertex3f(x, y, height);
}

void C3DColorSurface::DrawObject()
{
  const SAxis xAxis = ReadAxis(m_viewer.GetXConfig());
  const SAxis yAxis = ReadAxis(m_viewer.GetYConfig());
  if (!IsDrawable(xAxis, 'x', m_refusedXCount) || !IsDrawable(yAxis, 'y', m_refusedYCount))
    return;

  glPolygonMode(GL_FRONT_AND_BACK, PolygonMode(m_drawStyle));
  glBegin(GL_QUADS);

  const int columns = yAxis.count;
  m_heights.SetSize(columns, false);
  m_colors.SetSize(columns, false);
  const auto yAt = [&](int j) { return yAxis.low + static_cast<float>(j) * yAxis.step; };

  float previousX = xAxis.low;
  for (int j = 0; j < columns; ++j)
    m_heights[j] = Sample(previousX, yAt(j), m_colors[j]);

  const float opacity = GetOpacity();
  for (int i = 1; i < xAxis.count; ++i)
  {
    const float x = previousX + xAxis.step;
    // The new row's value at j, carried to the next cell and stored into the
    // cache once the cell has read the old one.
    SColor color;
    float height = Sample(x, yAt(0), color);
    for (int j = 0; j + 1 < columns; ++j)
    {
      const float y = yAt(j);
      const float nextY = yAt(j + 1);
      SColor nextColor;
      const float nextHeight = Sample(x, nextY, nextColor);
      Emit(previousX, y, m_heights[j], m_colors[j], opacity);
      Emit(x, y, height, color, opacity);
      Emit(x, nextY, nextHeight, nextColor, opacity);
      Emit(previousX, nextY, m_heights[j + 1], m_colors[j + 1], opacity);
      m_heights[j] = height;
      m_colors[j] = color;
      height = nextHeight;
      color = nextColor;
    }
    m_heights[columns - 1] = height;
    m_colors[columns - 1] = color;
    previousX = x;
  }

  glEnd();
}

} // namespace Tessel::DataModel::GUIWidgets
