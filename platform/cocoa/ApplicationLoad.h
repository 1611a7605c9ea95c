#pragma once

namespace Tessel::Platform::Cocoa {

// Makes the process's application object once (GNUstep has no
// NSApplicationLoad) and answers whether it stands. The first call also
// installs a handler for uncaught Objective-C exceptions that logs the
// exception and aborts: left to GNUstep, it would show a modal panel and
// hang, and such exceptions cannot cross our C++ frames anyway. It also
// makes GNUstep keep its defaults (and their lock) under HOME, where GNUstep
// itself reads the account's home folder from the system; and it has a loop
// waiting for events take those GNUstep already read from X
// (QueuedEventsWake.h), a window manager keep a box above the windows it
// belongs to (TransientWindows.h), the pointer's place be that of the
// move being handled (PointerLocation.h), a held key's repeats be told
// from its presses (KeyRepeats.h), and a window manager's close button on
// any titled window act as the window's Cancel (CloseRequests.h).
//
// Threads: the first call belongs on the main thread, which the application
// takes as its GUI thread; later calls may come from any thread.
bool ApplicationLoad();

// Posts an application-defined event: a loop that Cocoa runs (a modal or
// tracking loop) looks whether it was told to stop only once an event comes.
void WakeEventLoop();

} // namespace Tessel::Platform::Cocoa
