#pragma once

// Objective-C++ only: what the GUI tests need to drive real windows under
// the X server named by DISPLAY (Xvfb in the test script): the application,
// a pool per test, synthesized events sent through a window, a run loop that
// spins until a condition holds, and pictures of what a view drew.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/ViewPictures.h"
#include "tests/support/DisplayRequired.h"

namespace Tessel::Platform::Cocoa::Testing {

// Runs the current thread's run loop in mode until condition() holds or
// limitSeconds have passed; answers condition() at the end. The limit is a
// generous deadline, never a measured wait.
template <typename Condition>
bool RunUntil(Condition condition, double limitSeconds = 10, NSString* mode = NSDefaultRunLoopMode)
{
  NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:limitSeconds];
  while (!condition() && [deadline timeIntervalSinceNow] > 0)
  {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [[NSRunLoop currentRunLoop] runMode:mode beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.01]];
    [pool release];
  }
  return condition();
}

// Takes the application's events and sends them on, as its run loop does,
// until condition() holds or the generous deadline has passed.
template <typename Condition>
bool DispatchUntil(Condition condition, double limitSeconds = 10)
{
  NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:limitSeconds];
  while (!condition() && [deadline timeIntervalSinceNow] > 0)
  {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                        untilDate:[NSDate dateWithTimeIntervalSinceNow:0.01]
                                           inMode:NSDefaultRunLoopMode
                                          dequeue:YES];
    if (event != nil)
      [NSApp sendEvent:event];
    [pool release];
  }
  return condition();
}

// A test with the application made and a pool of its own; skipped without
// an X display.
class CGUITest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == 0)
      TESSEL_SKIP_WITHOUT_DISPLAY("no X display (the test script runs Xvfb)");
    ASSERT_TRUE(ApplicationLoad());
    m_pool = [[NSAutoreleasePool alloc] init];
  }

  void TearDown() override
  {
    for (NSWindow* window : m_windows)
    {
      [window orderOut:nil];
      [window close];
    }
    m_windows.clear();
    [m_pool release];
    m_pool = nil;
  }

  // A titled window (a borderless one cannot become key) with that content
  // size at the screen's bottom-left corner, of NSWindow or the given
  // subclass; closed after the test.
  NSWindow* MakeWindow(NSSize size, NSUInteger style = NSTitledWindowMask, Class windowClass = Nil)
  {
    NSWindow* window = [[(windowClass != Nil ? windowClass : [NSWindow class]) alloc]
      initWithContentRect:NSMakeRect(0, 0, size.width, size.height)
                styleMask:style
                  backing:NSBackingStoreBuffered
                    defer:NO];
    [window setReleasedWhenClosed:YES];
    m_windows.push_back(window);
    return window;
  }

  // A plain view of that size as the window's content view.
  static NSView* SetContent(NSWindow* window, NSSize size)
  {
    NSView* content = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, size.width, size.height)];
    [window setContentView:content];
    [content release];
    return content;
  }

  static bool Show(NSWindow* window)
  {
    [window makeKeyAndOrderFront:nil];
    return RunUntil([&] { return [window isVisible] && [window isKeyWindow]; });
  }

  // A mouse event at a point of the window's base coordinates (bottom-left
  // origin).
  static NSEvent* MouseEvent(NSWindow* window, NSEventType type, NSPoint location, NSUInteger flags = 0,
                             NSInteger clickCount = 1)
  {
    return [NSEvent mouseEventWithType:type
                              location:location
                         modifierFlags:flags
                             timestamp:0
                          windowNumber:[window windowNumber]
                               context:nil
                           eventNumber:0
                            clickCount:clickCount
                              pressure:1];
  }

  // The same, sent through the window as the application would.
  static void SendMouse(NSWindow* window, NSEventType type, NSPoint location, NSUInteger flags = 0,
                        NSInteger clickCount = 1)
  {
    [window sendEvent:MouseEvent(window, type, location, flags, clickCount)];
  }

  static NSEvent* KeyEvent(NSWindow* window, NSEventType type, NSString* characters,
                           NSString* charactersIgnoringModifiers, NSUInteger flags = 0)
  {
    return [NSEvent keyEventWithType:type
                            location:NSZeroPoint
                       modifierFlags:flags
                           timestamp:0
                        windowNumber:[window windowNumber]
                             context:nil
                          characters:characters
         charactersIgnoringModifiers:charactersIgnoringModifiers
                           isARepeat:NO
                             keyCode:0];
  }

  // A turn of the wheel (deltaY steps) at a point of the window's base
  // coordinates.
  static NSEvent* ScrollWheelEvent(NSWindow* window, NSPoint location, CGFloat deltaY)
  {
    return [NSEvent mouseEventWithType:NSScrollWheel
                              location:location
                         modifierFlags:0
                             timestamp:0
                          windowNumber:[window windowNumber]
                               context:nil
                           eventNumber:0
                            clickCount:0
                              pressure:0
                          buttonNumber:0
                                deltaX:0
                                deltaY:deltaY
                                deltaZ:0];
  }

  // What the view draws now, as a bitmap the caller releases.
  static NSBitmapImageRep* Picture(NSView* view) { return CopyViewPicture(view); }

  // The picture as a PNG file.
  static bool WritePNG(NSBitmapImageRep* picture, const std::string& path)
  {
    return Cocoa::WritePNG(picture, path);
  }

  // The pixel at (x, y) from the picture's top-left corner as 0xRRGGBB.
  static std::uint32_t Pixel(NSBitmapImageRep* picture, int x, int y) { return PixelAt(picture, x, y); }

private:
  NSAutoreleasePool* m_pool = nil;
  std::vector<NSWindow*> m_windows;
};

} // namespace Tessel::Platform::Cocoa::Testing
