#pragma once

#include "gui/GUI/IKeyEvent.h"

namespace Tessel::GUI {

// Receives a widget's key and keyboard-focus events. Modifier keys going
// down or up arrive as key down and key up.
class IKeyboardTarget
{
public:
  virtual void OnKeyDown(const IKeyEvent& event) = 0;
  virtual void OnKeyUp(const IKeyEvent& event) = 0;
  // A third key notification, which this system's platform layer never sends.
  virtual void OnKeyEvent(const IKeyEvent& event) = 0;
  // Asked before key down and key up are sent: false leaves the key to the
  // platform's own handling.
  virtual bool AcceptsKeyEvent(const IKeyEvent& event) = 0;
  virtual void OnFocusGained(const IEvent& event) = 0;
  virtual void OnFocusLost(const IEvent& event) = 0;
  virtual ~IKeyboardTarget() = default;
};

} // namespace Tessel::GUI
