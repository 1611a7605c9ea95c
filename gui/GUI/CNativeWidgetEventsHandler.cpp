/*
 * Returns two notifications, the move into a window and otherwise unhandled native events, through
 * the owner's procedure.
 */
#include "gui/GUI/CNativeWidgetEventsHandler.h"

#include "gui/GUI/HandBackToNative.h"

namespace Tessel::GUI {

void CNativeWidgetEventsHandler::OnMovedToWindow(const IEvent& event) { HandBackToNative(m_procedure, event); }

void CNativeWidgetEventsHandler::OnNativeEvent(const IEvent& event) { HandBackToNative(m_procedure, event); }

} // namespace Tessel::GUI
