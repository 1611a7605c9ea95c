/*
 * Carries the size handed to a handler of size changes.
 */
#pragma once

#include "foundation/Core/C2DSize.h"
#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class ISizeEvent : public virtual IEvent
{
public:
  virtual Core::C2DSize GetSize() const = 0;
};

} // namespace Tessel::GUI
