#pragma once

// Objective-C++ only: a window with a plain host widget filling it, in which
// the native-control tests create their controls, and user input sent
// through the window as the application would.
#include <memory>

#include "gui/cocoa/CWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::Testing {

// A plain widget to hold the controls.
class CHostWidget : public CWidget
{
public:
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  bool CreateInView(NSView* view) { return CreateViewInNativeParent(reinterpret_cast<NativeViewHandle>(view)); }
};

class CNativeControlTest : public Platform::Cocoa::Testing::CGUITest
{
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(kWidth, kHeight));
    NSView* content = SetContent(m_window, NSMakeSize(kWidth, kHeight));
    m_host = std::make_unique<CHostWidget>();
    m_host->SetSize(Core::C2DSize(kWidth, kHeight));
    ASSERT_TRUE(m_host->CreateInView(content));
  }

  void TearDown() override
  {
    m_host.reset();
    CGUITest::TearDown();
  }

  NSWindow* Window() const { return m_window; }
  CHostWidget& Host() const { return *m_host; }

  static NSView* ViewOf(IWidget& widget) { return reinterpret_cast<NSView*>(widget.GetNativeView()); }

  // Shows the window and hands every event already queued (the pointer's
  // arrival, the first expose) to the application, so that none of them
  // meets a control's tracking loop.
  bool ShowWindow()
  {
    if (!Show(m_window))
      return false;
    Drain();
    return true;
  }

  static void Drain()
  {
    for (;;)
    {
      NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                          untilDate:[NSDate distantPast]
                                             inMode:NSDefaultRunLoopMode
                                            dequeue:YES];
      if (event == nil)
        return;
      [NSApp sendEvent:event];
    }
  }

  // A click at a point of the view: press and release queued as the X
  // server would queue them, then handed out by the application; the
  // control's tracking loop takes the release from the queue.
  void ClickAt(NSView* view, NSPoint inView) const
  {
    Drain();
    const NSPoint location = [view convertPoint:inView toView:nil];
    const NSTimeInterval now = [NSDate timeIntervalSinceReferenceDate];
    for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
    {
      NSEvent* event = [NSEvent mouseEventWithType:type
                                          location:location
                                     modifierFlags:0
                                         timestamp:now
                                      windowNumber:[m_window windowNumber]
                                           context:nil
                                       eventNumber:0
                                        clickCount:1
                                          pressure:1];
      [NSApp postEvent:event atStart:NO];
    }
    Drain();
  }

  void Click(NSView* view) const
  {
    const NSRect bounds = [view bounds];
    ClickAt(view, NSMakePoint(NSMidX(bounds), NSMidY(bounds)));
  }

  // A key pressed and released through the window.
  void Type(NSString* characters) const
  {
    [m_window sendEvent:KeyEvent(m_window, NSKeyDown, characters, characters)];
    [m_window sendEvent:KeyEvent(m_window, NSKeyUp, characters, characters)];
  }

private:
  NSWindow* m_window = nil;
  std::unique_ptr<CHostWidget> m_host;
};

} // namespace Tessel::GUI::Testing
