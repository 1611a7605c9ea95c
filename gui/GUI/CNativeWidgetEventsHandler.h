#pragma once

#include "gui/GUI/IWidgetEventsTarget.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

// A native widget's (or window's) default life-cycle target: accepts the
// opening, hands the move into a window back to the platform's own
// handling, and does nothing on the rest.
//
// Threads: the GUI thread.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
  // The owner's native event procedure, not owned.
  explicit CNativeWidgetEventsHandler(IWindowProc* procedure) : m_procedure(procedure) {}

  void OnSizeChanged(const ISizeEvent&) override {}
  void OnPositionChanged(const IPositionEvent&) override {}
  void OnEnableChanged(const IEnableEvent&) override {}
  void OnWidgetEvent(const IEvent&) override {}
  bool OnOpen(const IWindowCreateEvent&) override { return true; }
  void OnDestroy(const IEvent&) override {}
  void OnMovedToWindow(const IEvent& event) override;
  // Any other native notification the owner receives: handed back as well.
  virtual void OnNativeEvent(const IEvent& event);

private:
  IWindowProc* const m_procedure;
};

} // namespace Tessel::GUI
