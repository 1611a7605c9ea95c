#pragma once

// Objective-C++ only: a modal session's window takes the keyboard when the
// session begins, as Cocoa's does. GNUstep makes it key only while the
// application is active, and a window manager's focus hand-over (focus away
// from the application and back) can leave it inactive at that moment.
// GNUstep addresses each key it reads from X to its key window: another
// window's keys are discarded by the modal loop, and with no key window at
// all GNUstep drops them, while the window manager has already given the X
// focus to the dialog.
//
// Threads: the GUI thread only.

namespace Tessel::Platform::Cocoa {

// Installs the behaviour for every modal session of the process (once per
// copy of this code; a second copy's adds nothing but a repeated check).
void MakeModalWindowsKey();

} // namespace Tessel::Platform::Cocoa
