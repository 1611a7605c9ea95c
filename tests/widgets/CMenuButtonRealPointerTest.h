#pragma once

// Objective-C++ only: a menu button in a window near the screen's top-right
// corner, where the tests move the real pointer, away from where other tests
// open windows. Its menus are driven as a hand would (CPopupMenuDriver); a
// menu that shows where none should is dismissed and seen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/widgets/StateImages.h"
#include "tests/widgets/WidgetTestFixture.h"

namespace Tessel::Testing {

// What a shown menu offers: its entries' titles and which are ticked.
struct SShownMenu
{
  std::vector<std::string> titles;
  std::vector<int> ticked;
};

class CMenuButtonRealPointerTest : public CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      GTEST_SKIP() << "no XTEST on this display";
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [Window() setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - 400, NSMaxY(m_screen) - 100)];
  }

  void TearDown() override
  {
    if (m_pointer.IsAvailable())
      m_pointer.MoveTo(ParkPoint());
    CWidgetTest::TearDown();
  }

  // Shows the button in the window until it goes, which must be before its
  // parameter; the pointer comes in from outside.
  template <typename TButton>
  std::unique_ptr<TButton> Place(std::unique_ptr<TButton> button)
  {
    button->SetPosition(kButtonPosition);
    Root().AddChild(button.get(), false);
    EXPECT_TRUE(ShowWindow());
    Mouse(NSMouseMoved, kOffButton.x, kOffButton.y);
    return button;
  }

  // Runs input while a driver releases the button over the entry at
  // choice, or away from the menu for -1; answers whether a menu showed,
  // and what it showed.
  bool WithMenu(const std::function<void()>& input, int choice, SShownMenu* shown = nullptr)
  {
    bool showed = false;
    std::vector<int> path;
    if (choice >= 0)
      path.push_back(choice);
    GUI::Testing::CPopupMenuDriver driver(m_pointer, ParkPoint(), path, nil, [&](NSMenu* menu) {
      showed = true;
      m_menuFrame = [[[menu menuRepresentation] window] frame];
      if (shown == nullptr)
        return;
      for (NSInteger index = 0; index < [menu numberOfItems]; ++index)
      {
        NSMenuItem* item = [menu itemAtIndex:index];
        shown->titles.push_back([[item title] UTF8String]);
        shown->ticked.push_back([item state] == NSOnState ? 1 : 0);
      }
    });
    input();
    return showed;
  }

  // Runs input while the keys are typed on the X server's keyboard once a
  // menu shows, as a hand types them on seeing the menu; whether a menu
  // showed and the keys closed it. A menu the keys leave open fails the
  // test, and a release away from it then closes it.
  bool WithMenuTyped(const std::function<void()>& input, const std::vector<const char*>& keys)
  {
    bool typed = false;
    int ticks = 0;
    GUI::Testing::CModeTimer timer(NSEventTrackingRunLoopMode, [&] {
      if (GUI::Testing::CPopupMenuDriver::ShownMenu() == nil)
        return;
      if (!typed)
      {
        typed = true;
        for (const char* key : keys)
          EXPECT_TRUE(m_pointer.Type(key)) << "the keyboard has no " << key;
        return;
      }
      if (++ticks == kMaxTicks)
      {
        ADD_FAILURE() << "the menu stayed open after the keys";
        m_pointer.MoveTo(ParkPoint());
        GUI::Testing::CPopupMenuDriver::PostMouseAt(NSLeftMouseUp, ParkPoint());
      }
    });
    input();
    return typed && ticks < kMaxTicks && GUI::Testing::CPopupMenuDriver::ShownMenu() == nil;
  }

  void Click()
  {
    Mouse(NSLeftMouseDown, kInButton.x, kInButton.y);
    Mouse(NSLeftMouseUp, kInButton.x, kInButton.y);
  }
  void Type(NSString* key)
  {
    [Window() sendEvent:KeyEvent(Window(), NSKeyDown, key, key)];
    [Window() sendEvent:KeyEvent(Window(), NSKeyUp, key, key)];
  }

  // Near the top-right corner, over no window.
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }

  NSRect m_menuFrame = NSZeroRect;

private:
  // A generous deadline in timer ticks.
  static constexpr int kMaxTicks = 400;

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

} // namespace Tessel::Testing
