#pragma once

#include "gui/GUI/IMouseTarget.h"

namespace Tessel::GUI {

// Passes every mouse event on, the same event object, to the next target
// given at construction; without one it swallows them. A control derives
// from it and overrides what it handles, so the rest flows on.
//
// Threads: the GUI thread.
class CMouseTarget : public IMouseTarget
{
public:
  // The next target is not owned and may be null.
  explicit CMouseTarget(IMouseTarget* next) : m_next(next) {}

  void OnLeftButtonDown(const IMouseEvent& event) override;
  void OnLeftButtonUp(const IMouseEvent& event) override;
  void OnLeftClick(const IMouseEvent& event) override;
  void OnLeftDoubleClick(const IMouseEvent& event) override;
  void OnRightButtonDown(const IMouseEvent& event) override;
  void OnRightButtonUp(const IMouseEvent& event) override;
  void OnRightClick(const IMouseEvent& event) override;
  void OnRightDoubleClick(const IMouseEvent& event) override;
  void OnMouseEnter(const IMouseEvent& event) override;
  void OnMouseMove(const IMouseEvent& event) override;
  void OnMouseHover(const IMouseEvent& event) override;
  void OnMouseLeave(const IMouseEvent& event) override;
  void OnMouseDrag(const IMouseEvent& event) override;
  void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
  IMouseTarget* const m_next;
};

} // namespace Tessel::GUI
