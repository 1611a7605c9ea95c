#pragma once

// Objective-C++ only: the windows' key view loops as Cocoa keeps them, so
// that Tab goes round every control of a window and back to the first, and
// Shift+Tab the other way. Where GNUstep's differ:
// - A move (Tab, Shift+Tab, a field or a control passing the focus on)
//   goes to the next view of the loop that takes the focus. GNUstep's goes
//   to the next whose canBecomeKeyView answers YES, and stays where it was
//   when that one then refuses the focus (a control disabled, a widget
//   counted in the loop whose view takes no focus): such a view is passed
//   over, as Cocoa's valid key views are those that accept the focus, and
//   so is a hidden one. A clip view is never a stop of its own: it hands
//   the focus to its document, which follows it in the loop.
// - The view before another is found along the loop's links forward.
//   GNUstep keeps one link back per view, the one set last, where several
//   views may lead to one (a tab view leads every page's last view to the
//   view after the tabs): Shift+Tab from there passed over the page shown.
// - A loop made from a view's subviews runs in reading order: rows from the
//   top, each left to right, where views that overlap so far that each
//   one's middle lies within the other's height make one row. GNUstep's
//   orders by the top edges, and a check box a few pixels above the field
//   to its left came before the field.
// - A window that recalculates its loop (autorecalculatesKeyViewLoop) has
//   it made from its views as they are at each move. GNUstep makes it again
//   only when a view with drag types comes or goes, and its tab view, when
//   another tab is chosen, links the page's last view back to the page,
//   which closed the loop inside it.
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// Keeps every window's loop so, once per copy of this code; nothing
// without an application.
void KeepKeyViewLoops();

} // namespace Tessel::Platform::Cocoa
