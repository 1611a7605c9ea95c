#pragma once

#include "gui/GUI/IWidgetBaseEventsTarget.h"
#include "gui/GUI/IWindowCreateEvent.h"

namespace Tessel::GUI {

// The life cycle of a widget's or window's native object.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
  // The native object has been created; false has it destroyed at once.
  virtual bool OnOpen(const IWindowCreateEvent& event) = 0;
  virtual void OnDestroy(const IEvent& event) = 0;
  // The native view was moved into a window.
  virtual void OnMovedToWindow(const IEvent& event) = 0;
};

} // namespace Tessel::GUI
