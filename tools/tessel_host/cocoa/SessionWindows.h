#pragma once

#import <AppKit/AppKit.h>

#include <string>
#include <vector>

// What the command-line host's editor session finds among the application's
// windows: the editor's, the pop-up menu and the panel or alert it shows.
//
// Threads: the main thread only.
namespace Tessel::Platform::Cocoa::SessionWindows {

NSString* ToNSString(const std::string& text);

std::string ToString(NSString* text);

// The menu a view shows; nil for another view.
NSMenu* MenuOf(NSView* view);

// The pop-up menu shown last: a visible window holding a menu view.
NSMenu* ShownMenu();

bool IsMenuShown(NSMenu* menu);

// The open file panel; nil for none.
NSSavePanel* OpenFilePanel();

// What is open that takes the user's input from the editor: "" for nothing.
std::string OpenThing();

// The editor's window: the host window's child (GNUstep lists a window's
// children only when they were added as such, not when they named it their
// parent).
NSWindow* ChildWindowOf(NSWindow* parent);

// Puts the editor's window above the host's, which the application's start
// brings to the front as its key window.
void RaiseEditor(NSWindow* editor);

// The shown window of the running modal session: an alert, a dialog or a
// file panel; nil for none.
NSWindow* ModalBox();

bool IsFilePanel(NSWindow* box);

// The texts a box shows, in the order of its views: an alert's title, then
// its message.
void CollectTexts(NSView* view, std::vector<std::string>& texts);

// A box as the run reports it: a file panel by its title, another box by
// its texts.
std::string Describe(NSWindow* box);
// A box as the run names it once it has been described: a file panel by its
// title, another box by its first text (an alert's title), so that a long
// message is printed once.
std::string Name(NSWindow* box);

// The button that Return presses in a box (an alert's default button); nil
// for none.
NSButton* DefaultButton(NSView* view);

} // namespace Tessel::Platform::Cocoa::SessionWindows
