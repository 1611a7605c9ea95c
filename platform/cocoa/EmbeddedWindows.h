#pragma once

// Objective-C++ only: a window shown inside another as an X child window
// (its X window made a child of the other's), as a plug-in's editor is
// inside its host's window. The X server then moves it with its parent,
// also while a window manager drags the parent by its title bar (GNUstep
// hears of a managed window's move only at the end of the drag), and a
// window manager sees one window: the parent's frame stays drawn active
// while the child has the keyboard focus.
//
// GNUstep takes each of its windows for a top-level one: it places it in
// screen coordinates, restacks it among the screen's windows and gives it
// the keyboard focus itself. An embedded window is placed, shown and hidden
// inside its parent instead; GNUstep is told where it stands on the screen
// whenever the parent moves (as a window manager tells a framed window);
// and the parent's keyboard focus goes to the child: the X focus never
// moves from a child up to its parent, which a window manager takes for
// focus lost (openbox then gives it to another window). No window manager
// frames an embedded window: the back end takes the offsets of its frame
// from its style, never from a manager's properties of its X window.
//
// Only GNUstep's X back end has X windows; with another, nothing is
// embedded. Each copy of this code in the process (the host's, a plug-in
// module's) knows the windows it embedded.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// Shows child inside parent where it stands on the screen, clipped to the
// parent; a second call moves it to another parent. False, with nothing
// changed, when either has no X window.
bool EmbedWindow(NSWindow* parent, NSWindow* child);

// Makes an embedded child a top-level window again where it stands on the
// screen: shown when it was and shown is true, hidden otherwise. Nothing
// for a window not embedded. A window closing leaves its parent by itself;
// its parent closing hides it.
void UnembedWindow(NSWindow* child, bool shown);

bool IsEmbedded(NSWindow* window);

// The window on the screen that shows window: the outermost parent of an
// embedded one, else window itself.
NSWindow* HoldingWindow(NSWindow* window);

} // namespace Tessel::Platform::Cocoa
