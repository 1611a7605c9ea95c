/*
 * Carries an enabled state to handlers along with the native event.
 */
#pragma once

#include "gui/GUI/IEvent.h"

namespace Tessel::GUI {

class IEnableEvent : public virtual IEvent
{
public:
  virtual bool IsEnabled() const = 0;
};

} // namespace Tessel::GUI
