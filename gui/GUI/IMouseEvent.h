/*
 * Adds modifier and button state to a positioned event, so that a mouse handler can read both
 * together with the pointer's place.
 */
#pragma once

#include "gui/GUI/EModifier.h"
#include "gui/GUI/EMouseButton.h"
#include "gui/GUI/IPositionEvent.h"

namespace Tessel::GUI {

class IMouseEvent : public virtual IPositionEvent
{
public:
  // EModifier numbers.
  virtual bool IsModifierDown(int modifier) const = 0;
  // EMouseButton numbers.
  virtual bool IsButtonDown(int button) const = 0;
  virtual bool IsAnyButtonDown() const = 0;
};

} // namespace Tessel::GUI
