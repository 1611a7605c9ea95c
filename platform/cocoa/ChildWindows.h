#pragma once

// Objective-C++ only: Cocoa's child windows, which GNUstep's lack. GNUstep
// hints the relation to a window manager (the X transient-for hint) and
// lists a window's children, but it neither keeps a child above its parent
// nor moves it along. With GNUstep's X back end a child is shown inside its
// parent, an X child window (EmbeddedWindows.h): the X server keeps it in
// front of the parent's content and moves it with the parent, with or
// without a window manager. Otherwise a child is ordered above its parent
// whenever the parent is ordered in or takes the keyboard focus (also when
// GNUstep reasserts it, as it does after the window manager raised the
// parent for a click on its title), and is moved by as much as the parent
// whenever the parent moves.
//
// Each copy of this code in the process (the host's, a plug-in module's)
// keeps the children it was given; GNUstep's parent window is set as well,
// so parentWindow answers in every copy.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Makes child a child window of parent, in front of it (Cocoa's
// addChildWindow:ordered: with NSWindowAbove). A child has one parent: a
// second call moves it. Nil for either does nothing.
void AddChildWindow(NSWindow* parent, NSWindow* child);

// Ends the relation of child with its parent (a top-level window again,
// where it stands); the closing of either window ends it too.
void RemoveChildWindow(NSWindow* child);

} // namespace Tessel::Platform::Cocoa
