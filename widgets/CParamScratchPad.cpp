#include "widgets/CParamScratchPad.h"

#include "widgets/PixelRangeRounding.h"

namespace Tessel::DataModel::GUIWidgets {

CParamScratchPad::CParamScratchPad(Param& x, Param& y, Param& z) : m_x(x), m_y(y), m_z(z)
{
  m_drawer.SetTransparent(true);
  m_drawer.SetHitTestable(true);
  SetWantsKeyboardFocus(true);
}

CParamScratchPad::~CParamScratchPad() = default;

void CParamScratchPad::SetXPixelRange(int pixels)
{
  m_mouseControl.SetXPixelRange(pixels);
  m_keyboardControl.SetXPixelRange(pixels);
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
  m_mouseControl.SetYPixelRange(pixels);
  m_keyboardControl.SetYPixelRange(pixels);
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
  m_mouseControl.SetZPixelRange(pixels);
  m_keyboardControl.SetZPixelRange(pixels);
}

int CParamScratchPad::GetXPixelRange() const
{
  return RoundedPixelRange(m_mouseControl.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
  return RoundedPixelRange(m_mouseControl.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
  return RoundedPixelRange(m_mouseControl.GetZPixelRange());
}

void CParamScratchPad::SetZFineEditEnabled(bool enabled)
{
  m_mouseControl.SetFineEditEnabled(enabled);
  m_keyboardControl.SetFineEditEnabled(enabled);
}

} // namespace Tessel::DataModel::GUIWidgets
