/*
 * Each method here is one call of HandBackToNative with the owner's procedure and the unchanged
 * event, so the methods share nothing but m_procedure and need no order among themselves.
 */
#include "gui/GUI/CNativeMouseTarget.h"

#include "gui/GUI/HandBackToNative.h"

namespace Tessel::GUI {

void CNativeMouseTarget::OnLeftButtonDown(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnLeftButtonUp(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

// The left click goes back as an event of its own, besides its press and release; the right click
// has no such counterpart.
void CNativeMouseTarget::OnLeftClick(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnLeftDoubleClick(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnRightButtonDown(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnRightButtonUp(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnRightDoubleClick(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnMouseHover(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

// Motion reaches the platform through here, as OnMouseMove is empty.
void CNativeMouseTarget::OnMouseDrag(const IMouseEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) { HandBackToNative(m_procedure, event); }

} // namespace Tessel::GUI
