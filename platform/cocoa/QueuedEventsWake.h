#pragma once

// Objective-C++ only: a run loop waiting for events takes those that GNUstep
// has already read from X, instead of sleeping on them until the next input.
//
// GNUstep's X back end asks, before each wait, whether Xlib has events queued
// (read from the connection by an earlier call that waited for a reply, such
// as a focus query or a drawing round trip); if so the run loop turns them
// into the application's events without waiting, but then counts the pass as
// one without input and goes on to wait on the connection, which has no more
// to read: a click or key already in the application's queue waits for the
// next X event (a pointer move) or timer. A modal dialog looked as if it
// ignored the click, an alert as if it ignored Return. Here that pass also
// makes a descriptor of ours readable, so the run loop counts it as one with
// input and returns to the loop that wants the events.
//
// Threads: the GUI thread only (the one whose run loop watches the X
// connection).

namespace Tessel::Platform::Cocoa {

// Installs the wake for the process's X connection once per copy of this
// code; nothing without GNUstep's X server. A second copy's wake is harmless.
void WakeForQueuedEvents();

} // namespace Tessel::Platform::Cocoa
