#pragma once

// Objective-C++ only: GNUstep's tool-tip delay, as an entry of the pointer
// that gets no text leaves it. GNUstep starts a repeating delay timer at
// every entry of the pointer into a tool-tip rectangle, text or not, which
// ends only when a tip shows, the pointer leaves that rectangle or enters
// another, or a click; while it runs, every view refuses new tool-tip
// rectangles (addToolTipRect: answers -1). An owner answering no text (the
// pointer came in where its control is not hit, a round knob's corner)
// left it running until the pointer left: every rectangle added meanwhile,
// in any window, was lost, and the pointer moving on onto the control
// inside the same rectangle showed no tip.
//
// Once installed, an entry its owner answers no text to ends its timer at
// once; the owner may have the same rectangle entered again where the
// pointer has moved (ReenterToolTip). And each end of a tip's delay is
// posted, for rectangles refused while it ran to be added then. A shown tip
// that hides from under the pointer (the pointer jumped onto it: a leave of
// the window under it, which gets the pointer back with no word of it from
// GNUstep's X back end) has that window's cursor rectangles reset once the
// event is done with, if it is key: its tracking rectangles hear where the
// pointer rests (CursorRectResets.h).
//
// One copy of this code in the process installs it (the host's, a plug-in
// module's: whichever comes first); the calls of every copy reach that one
// through GNUstep's tool-tip class. Nothing where that class lacks what it
// needs (another version of GNUstep).
//
// Threads: GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Installs it once in the process; later calls do nothing.
void InstallToolTipEntries();

// Said within an owner's answer to view:stringForToolTip:point:userData:
// that answers no text: the entry's delay ends as soon as GNUstep started
// it.
void AnswerNoToolTip();

// As if the pointer entered the view's rectangle with the tag at the point
// (the view's coordinates): GNUstep asks its owner again, and shows the tip
// after its delay once given text. False, and nothing done, unless the
// last entry that got no text was that rectangle's.
bool ReenterToolTip(NSView* view, NSToolTipTag tag, NSPoint point);

// The name of the notification (no object) posted at the next turn of the
// default run loop after a tip's delay ended, the tip shown or not.
NSString* ToolTipDelayEndedNotification();

} // namespace Tessel::Platform::Cocoa
