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

CGUIImageParamJoystick::CGUIImageParamJoystick(Param& x, Param& y, Param& z) : CXYZParamWidget(x, y, z)
{
  m_drawer.GetSizeChangedEvent().AddListener(m_rangesCommand);
  m_drawer.GetMarginsChangedEvent().AddListener(m_rangesCommand);
  UpdatePixelRanges();
  ConnectGraphics();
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
  SetXPixelRangeOfControls(Travel(size.width, m_drawer.GetHMargin()));
  SetYPixelRangeOfControls(Travel(size.height, m_drawer.GetVMargin()));
}

} // namespace Tessel::DataModel::GUIWidgets
