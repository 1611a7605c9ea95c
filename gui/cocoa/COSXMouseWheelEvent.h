/*
 * Answers wheel queries from the NSEvent inside a borrowed native event, which must outlive it.
 */
#pragma once

// Objective-C++ only.
#include "gui/GUI/IMouseWheelEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Private {

class COSXMouseWheelEvent : public virtual IMouseWheelEvent
{
public:
  explicit COSXMouseWheelEvent(COSXNativeNSEvent* native) : m_native(native) {}

  INativeEvent& GetNativeEvent() const override { return *m_native; }
  // deltaY truncated toward zero.
  int GetDelta() const override
  {
    NSEvent* event = m_native->GetEvent();
    // The native event holds nil when its argument was no NSEvent; that case reports 0, the same
    // as no movement.
    return event == nil ? 0 : OSXGUIUtils::Truncate([event deltaY]);
  }
  bool IsModifierDown(int modifier) const override
  {
    return OSXGUIUtils::IsModifierDown(m_native->GetEvent(), modifier);
  }

private:
  COSXNativeNSEvent* m_native;
};

} // namespace Tessel::GUI::Private
