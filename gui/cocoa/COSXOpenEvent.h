#pragma once

#include "gui/GUI/IWindowCreateEvent.h"
#include "gui/cocoa/CDummyEvent.h"

namespace Tessel::GUI::Private {

// The creation of a view or window, with its rectangle.
class COSXOpenEvent : public virtual IWindowCreateEvent
{
public:
  explicit COSXOpenEvent(const Core::C2DRectangle& rect) : m_rect(rect) {}

  INativeEvent& GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
  Core::C2DRectangle GetRect() const override { return m_rect; }

private:
  CDummyEvent m_dummy;
  Core::C2DRectangle m_rect;
};

} // namespace Tessel::GUI::Private
