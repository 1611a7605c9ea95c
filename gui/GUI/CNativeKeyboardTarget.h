#pragma once

#include "gui/GUI/IKeyboardTarget.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

// A native widget's default keyboard target: hands every key and focus
// event back to the platform's own handling and accepts no key, so that a
// widget with only this target leaves keys to the platform.
//
// Threads: the GUI thread.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
  // The owner's native event procedure, not owned.
  explicit CNativeKeyboardTarget(IWindowProc* procedure) : m_procedure(procedure) {}

  void OnKeyDown(const IKeyEvent& event) override;
  void OnKeyUp(const IKeyEvent& event) override;
  void OnKeyEvent(const IKeyEvent& event) override;
  bool AcceptsKeyEvent(const IKeyEvent&) override { return false; }
  void OnFocusGained(const IEvent& event) override;
  void OnFocusLost(const IEvent& event) override;

private:
  IWindowProc* const m_procedure;
};

} // namespace Tessel::GUI
