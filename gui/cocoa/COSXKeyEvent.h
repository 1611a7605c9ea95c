#pragma once

// Objective-C++ only.
#include "gui/GUI/IKeyEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Private {

// A key-down or key-up event: the key code from the characters without
// modifiers, the character from the characters typed.
class COSXKeyEvent : public virtual IKeyEvent
{
public:
  explicit COSXKeyEvent(COSXNativeNSEvent* native) : m_native(native) {}

  INativeEvent& GetNativeEvent() const override { return *m_native; }
  int GetKeyCode() const override { return OSXGUIUtils::GetKeyCode(m_native->GetEvent()); }
  char GetCharacter() const override { return OSXGUIUtils::GetCharacter(m_native->GetEvent()); }
  bool IsModifierDown(int modifier) const override
  {
    return OSXGUIUtils::IsModifierDown(m_native->GetEvent(), modifier);
  }
  bool IsValid() const override { return true; }

private:
  COSXNativeNSEvent* m_native;
};

} // namespace Tessel::GUI::Private
