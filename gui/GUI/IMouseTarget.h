#pragma once

#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/IMouseWheelEvent.h"

namespace Tessel::GUI {

// Receives a widget's mouse events. One click arrives as button down, button
// up, click; a double click goes on with button up and double click (the
// second press is not sent as a button down).
class IMouseTarget
{
public:
  virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
  virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
  virtual void OnLeftClick(const IMouseEvent& event) = 0;
  virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
  virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
  virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
  virtual void OnRightClick(const IMouseEvent& event) = 0;
  virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
  virtual void OnMouseEnter(const IMouseEvent& event) = 0;
  virtual void OnMouseMove(const IMouseEvent& event) = 0;
  // A position report to the widget under the pointer.
  virtual void OnMouseHover(const IMouseEvent& event) = 0;
  virtual void OnMouseLeave(const IMouseEvent& event) = 0;
  // The mouse moves with a button held.
  virtual void OnMouseDrag(const IMouseEvent& event) = 0;
  virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;
  virtual ~IMouseTarget() = default;
};

} // namespace Tessel::GUI
