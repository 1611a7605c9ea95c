/*
 * Draws a 3D curve, and the curtain beside it, from two curve viewers that are evaluated afresh in
 * every frame. The constructor hooks the base's command to both view-changed events, so a change
 * in either curve goes through NotifyChanged, as do the setters here. DrawObject walks the samples
 * twice, first for the line and then for the curtain, keeping only the previous sample between
 * steps.
 */
#include "gui/OpenGL/C3DXYZCurves.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace Tessel::DataModel::GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Curve& xCurve, Curve& yCurve) : m_xCurve(xCurve), m_yCurve(yCurve)
{
  m_xCurve.GetViewChangedEvent().AddListener(GetChildChangedCommand());
  m_yCurve.GetViewChangedEvent().AddListener(GetChildChangedCommand());
}

C3DXYZCurves::~C3DXYZCurves()
{
  m_xCurve.GetViewChangedEvent().RemoveListener(&GetChildChangedCommand());
  m_yCurve.GetViewChangedEvent().RemoveListener(&GetChildChangedCommand());
}

void C3DXYZCurves::SetPositionsCount(int count)
{
  if (count > kMaxPositionsCount)
  {
    if (!m_countLimitLogged)
      std::fprintf(stderr, "3D curves: %d positions are more than %d; %d are used\n", count, kMaxPositionsCount,
                   kMaxPositionsCount);
    m_countLimitLogged = true;
    count = kMaxPositionsCount;
  }
  // Compared after the cap, so 70000 followed by 80000 stores 65536 once and notifies once.
  if (count == m_positionsCount)
    return;
  m_positionsCount = count;
  NotifyChanged();
}

void C3DXYZCurves::SetColor(const Graphics::CRGBColor& color)
{
  if (color == m_color)
    return;
  m_color = color;
  NotifyChanged();
}

void C3DXYZCurves::DrawObject()
{
  const int n = m_positionsCount;
  if (n <= 1)
    return;
  const Controls::CParamViewerConfig& uAxis = m_xCurve.GetXConfig();
  const Controls::CParamViewerConfig& vAxis = m_yCurve.GetXConfig();
  // n samples have n - 1 gaps: 5 samples from 0 to 1 step by 0.25, and i = 4 lands on 1.
  const float intervals = static_cast<float>(n - 1);
  const float uLow = uAxis.GetMinPosition(false);
  const float uStep = (uAxis.GetMaxPosition(false) - uLow) / intervals;
  const float vLow = vAxis.GetMinPosition(false);
  const float vStep = (vAxis.GetMaxPosition(false) - vLow) / intervals;
  // Samples between ends that are not numbers would all be NaN.
  if (!std::isfinite(uStep) || !std::isfinite(vStep))
    return;
  struct SPoint
  {
    float x, y, z;
  };
  const auto pointAt = [&](int i) {
    const float u = uLow + static_cast<float>(i) * uStep;
    const float v = vLow + static_cast<float>(i) * vStep;
    return SPoint{m_xCurve.CurvePositionAt(u, false), m_yCurve.CurvePositionAt(v, false), 0.5f * (u + v)};
  };

  const float red = m_color.red / 255.0f;
  const float green = m_color.green / 255.0f;
  const float blue = m_color.blue / 255.0f;

  glBegin(GL_LINES);
  glColor4f(red, green, blue, GetOpacity());
  // Each segment needs both its ends under GL_LINES, so the last point is carried over instead of
  // evaluated again.
  SPoint previous = pointAt(0);
  for (int i = 1; i < n; ++i)
  {
    const SPoint point = pointAt(i);
    glVertex3f(previous.x, previous.y, previous.z);
    glVertex3f(point.x, point.y, point.z);
    previous = point;
  }
  glEnd();

  const float baseX = m_xCurve.GetYConfig().GetDefaultPosition(false);
  const float baseY = m_yCurve.GetYConfig().GetDefaultPosition(false);
  glBegin(GL_QUADS);
  glColor4f(red, green, blue, 0.5f * GetOpacity());
  // Back to sample 0, as the line pass left previous at the last one.
  previous = pointAt(0);
  for (int i = 1; i < n; ++i)
  {
    const SPoint point = pointAt(i);
    // The corners go round the outline: base, curve, next curve, next base. Swapping two
    // neighbours would make the quad cross itself.
    glVertex3f(baseX, baseY, previous.z);
    glVertex3f(previous.x, previous.y, previous.z);
    glVertex3f(point.x, point.y, point.z);
    glVertex3f(baseX, baseY, point.z);
    previous = point;
  }
  glEnd();
}

} // namespace Tessel::DataModel::GUIWidgets

