/*
 * Sets up a text that shows and edits one parameter, with its colours taken from the system.
 */
#include "widgets/CGUIParamTextControl.h"

#include "gui/GUI/NativeSystem.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// The system colour kinds of a text on its background.
constexpr int kTextColor = 0;
constexpr int kTextBackgroundColor = 2;

} // namespace

// The control and the viewer each get param, so a new parameter must be connected to both, or
// gestures would edit one while the text shows another.
CGUIParamTextControl::CGUIParamTextControl(Param& param, bool transparent) : m_control(param), m_textViewer(param)
{
  SetWantsKeyboardFocus(true);
  SetHitTestEnabled(true);
  ConnectGraphics();
  Graphics::CTextDrawer& text = m_graphics.GetTextDrawer();
  text.SetTransparent(transparent);
  text.SetBackgroundColor(GUI::NativeSystem::GetSystemColor(kTextBackgroundColor));
  text.SetTextColor(GUI::NativeSystem::GetSystemColor(kTextColor));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
  DisconnectGraphics();
}

// Both controls get the same range, which keeps drags and keys on one scale.
void CGUIParamTextControl::SetPixelRange(int pixels)
{
  m_mouseControl.SetPixelRange(pixels);
  m_keyboardControl.SetPixelRange(pixels);
}

} // namespace Tessel::DataModel::GUIWidgets
