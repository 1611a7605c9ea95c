/*
 * Forwards key and focus callbacks to HandBackToNative with the owner's procedure, keeping no
 * state of its own.
 */
#include "gui/GUI/CNativeKeyboardTarget.h"

#include "gui/GUI/HandBackToNative.h"

namespace Tessel::GUI {

void CNativeKeyboardTarget::OnKeyDown(const IKeyEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeKeyboardTarget::OnKeyUp(const IKeyEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeKeyboardTarget::OnKeyEvent(const IKeyEvent& event) { HandBackToNative(m_procedure, event); }

// Focus changes take the same way as keys, though AcceptsKeyEvent refuses each key.
void CNativeKeyboardTarget::OnFocusGained(const IEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeKeyboardTarget::OnFocusLost(const IEvent& event) { HandBackToNative(m_procedure, event); }

} // namespace Tessel::GUI
