#pragma once

// Objective-C++ only: the windows a box belongs to, told to a window
// manager (the X transient-for hint), which keeps a box above them, also
// when one of them is clicked. GNUstep names a window's parent window
// there, and nothing for a box it runs modally without one (an alert, the
// about box, a file panel): a window manager then took the box for a window
// of its own, and a click on the host window's title or close box raised
// the host over the box that blocked it. Here a window names the window
// that holds its parent on the screen (the host's window for a plug-in
// editor shown inside it, which a window manager does not know), and a box
// run modally without a parent names the window it blocks: the key window
// when it starts (or the main window).
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// Installs the above once per copy of this code (GNUstep's X back end
// only; the application made).
void KeepBoxesAboveTheirWindows();

} // namespace Tessel::Platform::Cocoa
