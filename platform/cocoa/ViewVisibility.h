#pragma once

// Objective-C++ only: the visibility messages Cocoa sends views, which
// GNUstep's NSView never sends. Once installed, -[NSView setHidden:] sends
// viewDidHide or viewDidUnhide, as Cocoa does, to the view and to each of its
// descendants that is not hidden itself, whenever the change hid or revealed
// them (nothing while a hidden ancestor keeps them out of sight anyway).
// Only views that answer the message receive it.
//
// Threads: GUI thread only.
namespace Tessel::Platform::Cocoa {

// Installs the hook once; later calls do nothing.
void InstallViewVisibilityMessages();

} // namespace Tessel::Platform::Cocoa
