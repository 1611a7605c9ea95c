#pragma once

// Objective-C++ only: which key-downs are a held key's repeats, so that a
// held key acts once, in the window where it was pressed, and a new press
// acts wherever it lands. GNUstep's X back end marks none a repeat: X
// repeats a held key as a release and a press stamped alike (or, with XKB's
// detectable auto-repeat, as presses alone), and the back end gives each
// press as a key-down of its own. Nor does the application meet every
// release: the back end drops one whose press follows already read, and
// gives a key read while no window is key to no window, which a modal loop
// drops (the release of an Escape that closed a file panel at its press,
// the repeats of one still held until the dialog under the panel is key).
//
// So the keys are followed as the X server sent them, read where Xlib takes
// each event off the wire, before anything drops one. The server is asked
// to send a held key's repeats as presses alone (XKB's detectable
// auto-repeat): a release and a press stamped alike are also a key pressed
// twice in one millisecond (keys typed at once, or forwarded in a burst by
// a remote desktop). A press is a repeat when its key's last event was a
// press (on a server that cannot, or a release stamped as it is); a
// KeymapNotify (sent after every focus-in) tells the keys released, or
// pressed, while another client had the keyboard. A key-down is given, at its first
// sight, the next press of its key code and time stamp not yet given (the
// back end stamps it with the server's time, and makes the key-downs in the
// order it reads the presses); one sent again (a key passed on to another
// window, stamped as it was) is the press it was.
//
// A key-down the server never sent (one the application made) is told from
// the keys the application sends (NSApplication's sendEvent:; a loop that
// takes keys from the queue itself notes them): a repeat when it is of the
// key pressed last with no key-up of it since, or none but one stamped
// alike; one stamped before the last press is none.
//
// Threads: the GUI thread only (Xlib reads GNUstep's connection there).

#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Follows the keys the X server sends and the application sends, once per
// copy of this code (each copy follows them for its own questions); nothing
// without an application, the server's keys nothing without GNUstep's X
// back end.
void FollowKeyRepeats();

// Notes a key-down or key-up that a loop took from the queue itself; other
// events and nil change nothing.
void NoteKey(NSEvent* key);

// Whether the key-down is a repeat of a held key (noted first if it was
// not yet); false for any other event and nil.
bool IsKeyRepeat(NSEvent* keyDown);

} // namespace Tessel::Platform::Cocoa
