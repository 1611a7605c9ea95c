#pragma once

// Objective-C++ only: what the push button and the check box, both Cocoa
// buttons with an action target, do alike.
//
// Threads: GUI thread only.
#import <AppKit/AppKit.h>

#include "gui/GUI/INativeEvent.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI::OSXButtons {

// The view as a Cocoa button; nil when it is none.
NSButton* AsButton(NativeViewHandle view);
// The button's title from UTF-8 text (null or invalid UTF-8 give the empty
// title); nothing when the view is no button.
void SetTitle(NativeViewHandle view, const char* text);
// Unhooks the button from its action target, since the view may outlive
// the control, then releases the target and forgets it.
void ReleaseActionTarget(NativeViewHandle view, NativeObjectHandle& target);
// Whether the event is a key-down of the space bar that is a held key's
// repeat (platform/cocoa/KeyRepeats.h): GNUstep's button clicks at every
// key-down of it, where a held Space clicks once, at its press.
bool IsHeldSpaceRepeat(INativeEvent& event);

} // namespace Tessel::GUI::OSXButtons
