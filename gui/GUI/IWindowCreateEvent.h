#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class IWindowCreateEvent : public virtual IEvent
{
public:
  // The created view's or window's rectangle.
  virtual Core::C2DRectangle GetRect() const = 0;
};

} // namespace Tessel::GUI
