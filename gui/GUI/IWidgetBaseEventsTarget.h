#pragma once

#include "gui/GUI/IEnableEvent.h"
#include "gui/GUI/IPositionEvent.h"
#include "gui/GUI/ISizeEvent.h"

namespace Tessel::GUI {

// Changes of a widget's native view.
class IWidgetBaseEventsTarget
{
public:
  virtual void OnSizeChanged(const ISizeEvent& event) = 0;
  virtual void OnPositionChanged(const IPositionEvent& event) = 0;
  virtual void OnEnableChanged(const IEnableEvent& event) = 0;
  // A fourth notification, which this system's platform layer never sends.
  virtual void OnWidgetEvent(const IEvent& event) = 0;
  virtual ~IWidgetBaseEventsTarget() = default;
};

} // namespace Tessel::GUI
