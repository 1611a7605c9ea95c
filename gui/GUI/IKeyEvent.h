#pragma once

#include "gui/GUI/EModifier.h"
#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class IKeyEvent : public virtual IEvent
{
public:
  // 0 for a character key (see GetCharacter), else the code of a named key
  // (1 return, 2 space, 4 escape, 5 shift, 6 option, 7 to 10 the arrows up,
  // down, left, right, 11 page up, 12 page down); 15 for no key.
  virtual int GetKeyCode() const = 0;
  // The byte of a single typed character of U+0000 to U+00FF (signed: U+00E9
  // is -23); -1 when there is none or it lies beyond that range.
  virtual char GetCharacter() const = 0;
  // EModifier numbers.
  virtual bool IsModifierDown(int modifier) const = 0;
  virtual bool IsValid() const = 0;
};

} // namespace Tessel::GUI
