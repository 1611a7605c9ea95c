#pragma once

#include "gui/GUI/EModifier.h"
#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class IMouseWheelEvent : public virtual IEvent
{
public:
  // The vertical delta, truncated toward zero.
  virtual int GetDelta() const = 0;
  // EModifier numbers.
  virtual bool IsModifierDown(int modifier) const = 0;
};

} // namespace Tessel::GUI
