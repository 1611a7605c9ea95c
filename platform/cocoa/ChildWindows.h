#pragma once

// Objective-C++ only: Cocoa's child windows, which GNUstep's lack. GNUstep
// hints the relation to a window manager (the X transient-for hint) and
// lists a window's children, but it neither keeps a child above its parent
// nor moves it along, and window managers differ in what they make of the
// hint (some leave the parent in front once it is activated). Here a child
// is ordered above its parent whenever the parent is ordered in or takes the
// keyboard focus (also when GNUstep reasserts it, as it does after the
// window manager raised the parent for a click on its title), and is moved
// by as much as the parent whenever the parent moves: with or without a
// window manager.
//
// Each copy of this code in the process (the host's, a plug-in module's)
// keeps the children it was given; GNUstep's parent window is set as well,
// so parentWindow answers in every copy.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Makes child a child window of parent, ordered above it (Cocoa's
// addChildWindow:ordered: with NSWindowAbove). A child has one parent: a
// second call moves it. Nil for either does nothing.
void AddChildWindow(NSWindow* parent, NSWindow* child);

// Ends the relation of child with its parent (kept where it stands); the
// closing of either window ends it too.
void RemoveChildWindow(NSWindow* child);

} // namespace Tessel::Platform::Cocoa
