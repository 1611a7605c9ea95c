#pragma once

// Objective-C++ only: a window manager's close request (its close button
// on a window's frame, its close key) reaches every titled window and acts
// there as the window's Cancel. GNUstep's X back end lists WM_DELETE_WINDOW
// in a window's WM_PROTOCOLS only for a window of the closable style; a
// window manager that draws a close button anyway (openbox keeps it
// whatever the Motif hints say) kills the client at a click on it, and the
// whole program ends. And GNUstep answers a close request to a window
// without the closable style with a beep.
//
// Once installed, the back end gives every titled window it makes the
// closable style, so that it lists the protocol; the window's own style is
// unchanged, and so is GNUstep's own title bar, which shows no close box for
// it where no window manager runs. A close request (performClose:) to a
// titled window without the closable style no longer beeps: it goes, in
// this order, to
// - the window's own answer, where its class has one (kCloseRequestMethod:
//   the toolkit's windows act as Escape does there);
// - the window's button that Escape presses (a file panel's Cancel, an
//   alert's Cancel);
// - its button that Return presses (an alert's default answer).
// A window without any of these is left as it is; one under a modal window
// waits for that one, as before.
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// The method (no argument, no answer) by which a window's class answers a
// close request itself.
inline constexpr char kCloseRequestMethod[] = "tesselAnswerCloseRequest";

// Installs the above once in the process: another copy of this code (the
// host's, a plug-in module's) finds it there and adds none. Nothing without
// GNUstep's X back end; the application made.
void AnswerCloseRequests();

} // namespace Tessel::Platform::Cocoa
