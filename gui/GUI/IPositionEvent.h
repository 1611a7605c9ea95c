#pragma once

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class IPositionEvent : public virtual IEvent
{
public:
  // In the receiver's coordinates (top-left origin).
  virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace Tessel::GUI
