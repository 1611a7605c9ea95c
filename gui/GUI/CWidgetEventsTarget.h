#pragma once

#include "gui/GUI/IWidgetEventsTarget.h"

namespace Tessel::GUI {

// Passes every life-cycle event on to the next target, which is required:
// windows and dialogs hold it as a base built on their widget's default
// handler, override what they handle and call the base for the rest.
//
// Threads: the GUI thread.
class CWidgetEventsTarget : public virtual IWidgetEventsTarget
{
public:
  // The next target is not owned.
  explicit CWidgetEventsTarget(IWidgetEventsTarget& next) : m_next(next) {}

  void OnSizeChanged(const ISizeEvent& event) override;
  void OnPositionChanged(const IPositionEvent& event) override;
  void OnEnableChanged(const IEnableEvent& event) override;
  void OnWidgetEvent(const IEvent& event) override;
  // The next target's answer.
  bool OnOpen(const IWindowCreateEvent& event) override;
  void OnDestroy(const IEvent& event) override;
  void OnMovedToWindow(const IEvent& event) override;

private:
  IWidgetEventsTarget& m_next;
};

} // namespace Tessel::GUI
