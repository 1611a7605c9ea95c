/*
 * Presents a setEnabled: message to listeners as an enable event; the state comes from a native
 * event it borrows, which must outlive it.
 */
#pragma once

// Objective-C++ only.
#include "gui/GUI/IEnableEvent.h"
#include "gui/cocoa/COSXNativeBoolEvent.h"

namespace Tessel::GUI::Private {

class COSXEnableEvent : public virtual IEnableEvent
{
public:
  explicit COSXEnableEvent(COSXNativeBoolEvent* native) : m_native(native) {}

  INativeEvent& GetNativeEvent() const override { return *m_native; }
  bool IsEnabled() const override { return m_native->GetValue() != NO; }

private:
  COSXNativeBoolEvent* m_native;
};

} // namespace Tessel::GUI::Private
