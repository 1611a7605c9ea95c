#pragma once

// Objective-C++ only.
#include "gui/GUI/IKeyEvent.h"
#include "gui/cocoa/CDummyEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Private {

// A modifier key pressed or released (from a flags-changed message): the key
// code is given; there is no native default for it.
class COSXModifierKeyEvent : public virtual IKeyEvent
{
public:
  COSXModifierKeyEvent(COSXNativeNSEvent* native, int keyCode) : m_native(native), m_keyCode(keyCode) {}

  INativeEvent& GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
  int GetKeyCode() const override { return m_keyCode; }
  char GetCharacter() const override { return -1; }
  bool IsModifierDown(int modifier) const override
  {
    return OSXGUIUtils::IsModifierDown(m_native->GetEvent(), modifier);
  }
  bool IsValid() const override { return true; }

private:
  COSXNativeNSEvent* m_native;
  CDummyEvent m_dummy;
  int m_keyCode;
};

} // namespace Tessel::GUI::Private
