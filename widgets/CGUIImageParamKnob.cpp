/*
 * Connects the knob's drawer and gives its mouse and keyboard controls one pixel range, so that
 * drags and keys share a scale.
 */
#include "widgets/CGUIImageParamKnob.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Param& param) : m_control(param)
{
  SetWantsKeyboardFocus(true);
  ConnectGraphics();
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
  DisconnectGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
  m_mouseControl.SetPixelRange(pixels);
  m_keyboardControl.SetPixelRange(pixels);
}

} // namespace Tessel::DataModel::GUIWidgets
