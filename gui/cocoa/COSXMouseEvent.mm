#include "gui/cocoa/COSXMouseEvent.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Private {

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
  if (m_position.has_value())
    return *m_position;
  NSEvent* event = m_native->GetEvent();
  NSView* view = OSXGUIUtils::AsView(m_native->GetReceiver());
  if (event == nil || view == nil)
    return Core::C2DPoint();
  return OSXGUIUtils::ViewToToolkit(view, [view convertPoint:[event locationInWindow] fromView:nil]);
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
  return OSXGUIUtils::IsModifierDown(m_native->GetEvent(), modifier);
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
  if (m_native->GetEvent() == nil)
    return false;
  switch (button)
  {
    case kButtonLeft: return m_left;
    case kButtonRight: return m_right;
    case kButtonOther: return m_other;
    default: return false;
  }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
  for (int button = 0; button <= 3; ++button)
    if (IsButtonDown(button))
      return true;
  return false;
}

} // namespace Tessel::GUI::Private
