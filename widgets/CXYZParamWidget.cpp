/*
 * Keeps the mouse and keyboard controls in step: each setter writes the same value to both, so a
 * drag and a key press share one scale per axis.
 */
#include "widgets/CXYZParamWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// The three parameter controls are declared first, so they exist when the mouse and keyboard
// controls receive references to them.
CXYZParamWidget::CXYZParamWidget(Param& x, Param& y, Param& z) : m_x(x), m_y(y), m_z(z)
{
  SetWantsKeyboardFocus(true);
}

CXYZParamWidget::~CXYZParamWidget() = default;

void CXYZParamWidget::SetZFineEditEnabled(bool enabled)
{
  m_mouseControl.SetFineEditEnabled(enabled);
  m_keyboardControl.SetFineEditEnabled(enabled);
}

void CXYZParamWidget::SetXPixelRangeOfControls(int pixels)
{
  m_mouseControl.SetXPixelRange(pixels);
  m_keyboardControl.SetXPixelRange(pixels);
}

void CXYZParamWidget::SetYPixelRangeOfControls(int pixels)
{
  m_mouseControl.SetYPixelRange(pixels);
  m_keyboardControl.SetYPixelRange(pixels);
}

void CXYZParamWidget::SetZPixelRangeOfControls(int pixels)
{
  m_mouseControl.SetZPixelRange(pixels);
  m_keyboardControl.SetZPixelRange(pixels);
}

} // namespace Tessel::DataModel::GUIWidgets
