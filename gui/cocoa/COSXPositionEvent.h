#pragma once

#include "gui/GUI/IPositionEvent.h"
#include "gui/cocoa/CDummyEvent.h"

namespace Tessel::GUI::Private {

// A frame change. GetPosition answers (0, 0) whatever the event was built
// with: receivers read the new position from the widget.
class COSXPositionEvent : public virtual IPositionEvent
{
public:
  explicit COSXPositionEvent(const Core::C2DPoint& position) : m_position(position) {}

  INativeEvent& GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
  Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }

private:
  CDummyEvent m_dummy;
  Core::C2DPoint m_position;
};

} // namespace Tessel::GUI::Private
