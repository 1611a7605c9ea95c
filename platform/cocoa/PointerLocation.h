#pragma once

// Objective-C++ only: where the pointer is, as [NSEvent mouseLocation] tells
// it. GNUstep's X back end asks the X server each time, a round trip (on a
// remote display, a network delay), and GNUstep asks at every pointer move
// while a control's tool tip is pending, to move the tip along. While the
// application handles a pointer move it took from its queue, the pointer is
// where that move says: its place in its window, on the window's frame as
// the server last told it. The server is still asked at any other moment (a
// timer, a click, a loop that takes its events itself inside the handling).
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// Installs the answer once per copy of this code; nothing without a display
// server. Each copy's answer holds for the moves that reach it.
void AnswerPointerLocationFromMoves();

} // namespace Tessel::Platform::Cocoa
