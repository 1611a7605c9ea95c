#include "gui/OpenGL/C3DGrid.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace Tessel::DataModel::GUIWidgets {

namespace {

// More lines along one axis than any screen has pixels: the axis is left
// out rather than holding up the GUI thread.
constexpr double kMaxLines = 65536.0;

// One axis of the grid as a frame draws it.
struct SAxis
{
  float low;      // position of the axis' low end
  float high;     // position of its high end
  float origin;   // position of the default value, where the lines are anchored
  float step;
  bool finite;    // the three positions are numbers: lines of every axis need them
  bool stepped;   // the step is a number that lays out a drawable count of lines
};

// The number of positions the grid shows along an axis: 11 when the
// mapping has no count.
int PositionsCount(const Controls::CParamViewerConfig& config)
{
  const int count = config.GetEffectivePositionsCount();
  return count == -1 ? 11 : count;
}

// Of an axis of count (> 1) positions.
SAxis ReadAxis(const Controls::CParamViewerConfig& config, int count, char name)
{
  const float scaled = config.GetVisiblePositionsCount();
  SAxis axis;
  axis.low = config.GetMinPosition(false);
  axis.high = config.GetMaxPosition(false);
  axis.origin = config.GetDefaultPosition(false);
  axis.step = scaled > 1.0f ? 1.0f / (scaled - 1.0f) : 1.0f / static_cast<float>(count - 1);
  axis.finite = std::isfinite(axis.low) && std::isfinite(axis.high) && std::isfinite(axis.origin);
  axis.stepped = false;
  if (!axis.finite || !std::isfinite(axis.step) || !(axis.step > 0.0f))
    return axis;
  const double lines = (std::fmax(axis.high, axis.origin) - std::fmin(axis.low, axis.origin)) / axis.step;
  if (lines > kMaxLines)
  {
    std::fprintf(stderr, "3D grid: the %c axis would need %.0f lines; it is left out\n", name, lines);
    return axis;
  }
  axis.stepped = true;
  return axis;
}

// Runs line(t) for t = origin, origin + step, ... below the high end plus a
// quarter step, then origin - step, origin - 2 step, ... above the low end
// minus a quarter step: the margin keeps a line that falls on an end despite
// rounding. The count of runs is bounded by the span in steps, so a step too
// small to move t cannot loop for ever.
template <typename Line>
void ForEachLine(const SAxis& axis, Line line)
{
  const float upper = axis.high + 0.25f * axis.step;
  const float lower = axis.low - 0.25f * axis.step;
  const double span = std::fmax(upper, axis.origin) - std::fmin(lower, axis.origin);
  const long limit = static_cast<long>(span / axis.step) + 2;
  long runs = 0;
  for (float t = axis.origin; t < upper && runs < limit; t += axis.step, ++runs)
    line(t);
  for (float t = axis.origin - axis.step; t > lower && runs < limit; t -= axis.step, ++runs)
    line(t);
}

} // namespace

C3DGrid::C3DGrid(Objects::IConstParamInfo& x, Objects::IConstParamInfo& y, Objects::IConstParamInfo& z)
  : m_x(x), m_y(y), m_z(z)
{
  m_x.GetConfigChangedEvent().AddListener(GetChildChangedCommand());
  m_y.GetConfigChangedEvent().AddListener(GetChildChangedCommand());
  m_z.GetConfigChangedEvent().AddListener(GetChildChangedCommand());
}

C3DGrid::~C3DGrid()
{
  m_x.GetConfigChangedEvent().RemoveListener(&GetChildChangedCommand());
  m_y.GetConfigChangedEvent().RemoveListener(&GetChildChangedCommand());
  m_z.GetConfigChangedEvent().RemoveListener(&GetChildChangedCommand());
}

void C3DGrid::DrawObject()
{
  const int nx = PositionsCount(m_x);
  const int ny = PositionsCount(m_y);
  const int nz = PositionsCount(m_z);
  if (nx <= 1 || ny <= 1 || nz <= 1)
    return;
  const SAxis x = ReadAxis(m_x, nx, 'x');
  const SAxis y = ReadAxis(m_y, ny, 'y');
  const SAxis z = ReadAxis(m_z, nz, 'z');
  const bool finite = x.finite && y.finite && z.finite;

  glColor4f(color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, GetOpacity());
  glBegin(GL_LINES);
  if (finite && x.stepped)
  {
    ForEachLine(x, [&](float t) {
      glVertex3f(t, y.low, z.origin);
      glVertex3f(t, y.high, z.origin);
      glVertex3f(t, y.origin, z.low);
      glVertex3f(t, y.origin, z.high);
    });
  }
  if (finite && y.stepped)
  {
    ForEachLine(y, [&](float t) {
      glVertex3f(x.low, t, z.origin);
      glVertex3f(x.high, t, z.origin);
      glVertex3f(x.origin, t, z.low);
      glVertex3f(x.origin, t, z.high);
    });
  }
  if (finite && z.stepped)
  {
    ForEachLine(z, [&](float t) {
      glVertex3f(x.origin, y.low, t);
      glVertex3f(x.origin, y.high, t);
      glVertex3f(x.low, y.origin, t);
      glVertex3f(x.high, y.origin, t);
    });
  }
  glEnd();
}

} // namespace Tessel::DataModel::GUIWidgets
