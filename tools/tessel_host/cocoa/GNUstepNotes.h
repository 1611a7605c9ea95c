#pragma once

namespace Tessel::Platform::Cocoa {

// What GNUstep tells on a run of the host's editor; called once, before the
// application connects to the display (DISPLAY). When no window manager
// runs there, GNUstep draws the windows' title bars itself, so that the
// host window can still be moved and closed, instead of waiting for a window
// manager to frame a probe window of each style (a logged line per style and
// X errors). GNUstep's remaining log lines (NSLog) reach standard error only
// when verbose. False, and nothing done, when DISPLAY cannot be opened:
// GNUstep would end the process at its first connection (an exception
// nothing may catch).
//
// Threads: the main thread, before any other thread uses GNUstep.
bool PrepareGNUstepNotes(bool verbose);

} // namespace Tessel::Platform::Cocoa
