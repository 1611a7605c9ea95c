/*
 * Wires the slider's parts together: the constructor brings the drawer up to date and subscribes
 * to the bar's size, and each size change becomes one pixel range handed to both the mouse and the
 * keyboard control.
 */
#include "widgets/CSkinLinearParamSlider.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Tessel::DataModel::GUIWidgets {

CSkinLinearParamSlider::CSkinLinearParamSlider(Param& param) : m_control(param)
{
  // The drawer's base could not ask the final class for its images.
  m_drawer.OnStateChanged();
  m_drawer.OnPositionChanged();
  SetWantsKeyboardFocus(true);
  ConnectGraphics();
  m_drawer.GetBarDrawer().GetSizeChangedEvent().AddListener(m_sizeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
  // The command is declared after the drawer and so is destroyed first; left in the bar's event,
  // it would dangle.
  m_drawer.GetBarDrawer().GetSizeChangedEvent().RemoveListener(&m_sizeCommand);
  DisconnectGraphics();
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
  m_mouseTarget.SetPixelRange(pixels);
  m_keyboardControl.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
  m_drawer.GetBarDrawer().SetHorizontal(horizontal);
  m_mouseTarget.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
  const std::int64_t travel = CParamSliderMouseTarget::GetTravel(m_drawer.GetBarDrawer());
  // Clamped in 64 bits before narrowing: a bar of 10 pixels with margins of 8 each gives -6,
  // stored as 0.
  SetPixelRange(static_cast<int>(std::clamp<std::int64_t>(travel, 0, INT_MAX)));
}

} // namespace Tessel::DataModel::GUIWidgets
