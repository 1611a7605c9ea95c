#pragma once

// Objective-C++ only: a key event as GNUstep's X back end makes it, with the
// server's key code and time stamp, by which a held key's repeats are told
// (platform/cocoa/KeyRepeats.h).
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa::Testing {

// X key codes of the keys the tests hold or repeat.
constexpr unsigned short kXEscapeCode = 9;
constexpr unsigned short kXSpaceCode = 65;

// A key-down or key-up of code, typing characters, stamped at time, for
// window (nil: none).
inline NSEvent* XKeyEvent(NSWindow* window, NSEventType type, unsigned short code, NSString* characters,
                          NSTimeInterval time)
{
  return [NSEvent keyEventWithType:type
                          location:NSZeroPoint
                     modifierFlags:0
                         timestamp:time
                      windowNumber:window != nil ? [window windowNumber] : 0
                           context:nil
                        characters:characters
       charactersIgnoringModifiers:characters
                         isARepeat:NO
                           keyCode:code];
}

} // namespace Tessel::Platform::Cocoa::Testing
