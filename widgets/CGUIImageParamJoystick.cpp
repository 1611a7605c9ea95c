#include "widgets/CGUIImageParamJoystick.h"

#include <climits>
#include <cstdint>

namespace Tessel::DataModel::GUIWidgets {

namespace {

// An extent less twice a margin, in 64 bits and limited to int: huge
// margins give a negative (reversed) travel, never an overflow.
int Travel(int extent, int margin)
{
  const std::int64_t travel = std::int64_t{extent} - 2 * std::int64_t{margin};
  if (travel > INT_MAX)
    return INT_MAX;
  if (travel < INT_MIN)
    return INT_MIN;
  return static_cast<int>(travel);
}

} // namespace

CGUIImageParamJoystick::CGUIImageParamJoystick(Param& x, Param& y, Param& z) : m_x(x), m_y(y), m_z(z)
{
  m_drawer.GetSizeChangedEvent().AddListener(m_rangesCommand);
  m_drawer.GetMarginsChangedEvent().AddListener(m_rangesCommand);
  UpdatePixelRanges();
  ConnectGraphics();
  SetWantsKeyboardFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
  DisconnectGraphics();
  m_drawer.GetSizeChangedEvent().RemoveListener(&m_rangesCommand);
  m_drawer.GetMarginsChangedEvent().RemoveListener(&m_rangesCommand);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
  const Core::C2DSize size = m_drawer.GetSize();
  const int xRange = Travel(size.width, m_drawer.GetHMargin());
  const int yRange = Travel(size.height, m_drawer.GetVMargin());
  m_mouseControl.SetXPixelRange(xRange);
  m_keyboardControl.SetXPixelRange(xRange);
  m_mouseControl.SetYPixelRange(yRange);
  m_keyboardControl.SetYPixelRange(yRange);
}

void CGUIImageParamJoystick::SetZFineEditEnabled(bool enabled)
{
  m_mouseControl.SetFineEditEnabled(enabled);
  m_keyboardControl.SetFineEditEnabled(enabled);
}

} // namespace Tessel::DataModel::GUIWidgets
