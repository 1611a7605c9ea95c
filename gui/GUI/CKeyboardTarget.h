#pragma once

#include "gui/GUI/IKeyboardTarget.h"

namespace Tessel::GUI {

// Passes every key and focus event on, the same event object, to the next
// target given at construction; without one it swallows them and accepts
// no key, so the platform handles keys itself.
//
// Threads: the GUI thread.
class CKeyboardTarget : public IKeyboardTarget
{
public:
  // The next target is not owned and may be null.
  explicit CKeyboardTarget(IKeyboardTarget* next) : m_next(next) {}

  void OnKeyDown(const IKeyEvent& event) override;
  void OnKeyUp(const IKeyEvent& event) override;
  void OnKeyEvent(const IKeyEvent& event) override;
  // The next target's answer; false without one.
  bool AcceptsKeyEvent(const IKeyEvent& event) override;
  void OnFocusGained(const IEvent& event) override;
  void OnFocusLost(const IEvent& event) override;

private:
  IKeyboardTarget* const m_next;
};

} // namespace Tessel::GUI
