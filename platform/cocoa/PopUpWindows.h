#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Keeps the windows of a pop-up menu and of its submenus out of a window
// manager's hands, as X pop-up menus are (override-redirect): shown where
// GNUstep places them, at once, with the pointer grabbed for their tracking.
// Call before the menu is shown; does nothing on a back end other than X.
void MakePopUpMenuWindows(NSMenu* menu);

} // namespace Tessel::Platform::Cocoa
