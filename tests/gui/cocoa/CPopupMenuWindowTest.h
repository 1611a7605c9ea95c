#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include "foundation/Core/C2DPoint.h"
#include "gui/cocoa/CPopupMenu.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::Testing {

// A shown window whose content view a widget adapter wraps, for pop-up
// menus over it, with the real pointer parked away from it. Tests using it
// move the display's one pointer (and a menu grabs it): "RealPointer" in
// their names makes ctest run them alone; the window and the pointer still
// keep to the screen's top-right corner, away from where other tests open
// windows.
class CPopupMenuWindowTest : public Platform::Cocoa::Testing::CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
    NSWindow* window = MakeWindow(NSMakeSize(300, 200));
    m_view = SetContent(window, NSMakeSize(300, 200));
    ASSERT_NE(OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [window setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - 400, NSMaxY(m_screen) - 100)];
    ASSERT_TRUE(Show(window));
    ParkPointer();
  }

  void TearDown() override
  {
    if (m_view != nil)
      ParkPointer();
    CGUITest::TearDown();
  }

  // Near the top-right corner, over no window.
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }
  void ParkPointer() { m_pointer.MoveTo(ParkPoint()); }

  // Pops the menu up at (20, 20) in the window's view; Popup's answer.
  int Popup(CPopupMenu& menu)
  {
    IWidget* widget = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_view));
    Core::C2DPoint point = widget->GetScreenPosition();
    point += Core::C2DPoint(20, 20);
    return menu.Popup(widget, point);
  }

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
  NSView* m_view = nil;
};

} // namespace Tessel::GUI::Testing
