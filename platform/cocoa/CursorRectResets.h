#pragma once

// Objective-C++ only: a window's tracking rectangles (tool tips among
// them) hear of the pointer's move that a reset of its cursor rectangles
// makes. GNUstep resets them as the window becomes key, and before it
// handles an event once a view's change left them invalid: it asks the
// server where the pointer is now and takes that for the place of the
// window's last event, the place the next move's crossings are measured
// from, but tells only the cursor rectangles of what the pointer crossed.
// A move still queued then (the pointer came onto a control while the
// window was becoming key) crosses nothing any more: a tool tip whose
// control the pointer rests on never showed. Once installed, the reset
// gives the tracking rectangles that crossing as a move would.
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// Installs the hook once in the process: another copy of this code (the
// host's, a plug-in module's) finds it there and adds none, which would
// tell the rectangles of each reset once more. Nothing where GNUstep's
// window lacks what it reads (another version's layout).
void TellTrackingRectsOfCursorResets();

} // namespace Tessel::Platform::Cocoa
