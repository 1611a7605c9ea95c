#pragma once

#include "gui/GUI/IMouseTarget.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

// A native widget's default mouse target: hands button, click, hover, drag
// and wheel events back to the platform's own handling of their native
// message; right click, enter, move and leave have no native default.
//
// Threads: the GUI thread.
class CNativeMouseTarget : public IMouseTarget
{
public:
  // The owner's native event procedure, not owned.
  explicit CNativeMouseTarget(IWindowProc* procedure) : m_procedure(procedure) {}

  void OnLeftButtonDown(const IMouseEvent& event) override;
  void OnLeftButtonUp(const IMouseEvent& event) override;
  void OnLeftClick(const IMouseEvent& event) override;
  void OnLeftDoubleClick(const IMouseEvent& event) override;
  void OnRightButtonDown(const IMouseEvent& event) override;
  void OnRightButtonUp(const IMouseEvent& event) override;
  void OnRightClick(const IMouseEvent&) override {}
  void OnRightDoubleClick(const IMouseEvent& event) override;
  void OnMouseEnter(const IMouseEvent&) override {}
  void OnMouseMove(const IMouseEvent&) override {}
  void OnMouseHover(const IMouseEvent& event) override;
  void OnMouseLeave(const IMouseEvent&) override {}
  void OnMouseDrag(const IMouseEvent& event) override;
  void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
  IWindowProc* const m_procedure;
};

} // namespace Tessel::GUI
