#pragma once

// Objective-C++ only: which key-downs are a held key's repeats. GNUstep's X
// back end marks none a repeat: X repeats a held key as a release and a
// press stamped alike, and the back end drops such a release when it has
// already read the press behind it (not always, under load) but gives each
// press as a key-down of its own. So a repeat is a key-down of the key
// pressed last (X repeats only that one) with no key-up of it since, or
// none but one stamped alike, and no change of the key window since: the
// back end drops a key read while no window is key, a release too, and a
// held key's repeat after such a change counts as a press again. The keys
// are followed as the application sends them (NSApplication's sendEvent:);
// a loop that takes keys from the queue itself notes them. A key-down seen
// again (a key passed on to another window, stamped as it was) is the
// press it was, and one stamped before the last press is none.
//
// Threads: the GUI thread only.

#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Follows the keys the application sends, once per copy of this code
// (each copy follows them for its own questions); nothing without an
// application.
void FollowKeyRepeats();

// Notes a key-down or key-up that a loop took from the queue itself; other
// events and nil change nothing.
void NoteKey(NSEvent* key);

// Whether the key-down is a repeat of a held key (noted first if it was
// not yet); false for any other event and nil.
bool IsKeyRepeat(NSEvent* keyDown);

} // namespace Tessel::Platform::Cocoa
