#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"

namespace Tessel::GUI::Testing {

// Drives a pop-up menu from inside its tracking loop the way a hand would:
// the X pointer moves, then the button comes up where it is, which ends the
// tracking (over an item with a submenu, in a path, it goes on). Made
// before the code under test pops the menu up, it acts on the menu's
// tracking loop alone, from a timer of that loop's mode. Tests using it
// move the display's one pointer: "RealPointer" in their names makes ctest
// run them alone.
class CPopupMenuDriver
{
public:
  using CXPointer = Platform::Cocoa::Testing::CXPointer;

  // In a path, after the index of an item with a submenu: the button is
  // released over that item, a click on it, and the path goes on into the
  // submenu (which that click must leave open).
  static constexpr int kClick = -1;

  // path: the item to release the button over (a submenu's item through
  // the submenu's index first); empty: release at away, over no menu. menu:
  // the menu that will show, nil for whichever menu shows first. onShown
  // is given the menu once it is up.
  CPopupMenuDriver(CXPointer& pointer, NSPoint away, std::vector<int> path, NSMenu* menu = nil,
                   std::function<void(NSMenu*)> onShown = {})
    : m_pointer(pointer), m_away(away), m_path(std::move(path)), m_current(menu), m_onShown(std::move(onShown))
  {
  }

  CPopupMenuDriver(const CPopupMenuDriver&) = delete;
  CPopupMenuDriver& operator=(const CPopupMenuDriver&) = delete;

  // The button came up: the tracking ended or is ending.
  bool IsReleased() const { return m_released; }

private:
  // A generous deadline in timer ticks: a menu that does not behave fails
  // the test instead of hanging it.
  static constexpr int kMaxTicks = 400;

  // Where the pointer was moved last.
  void PostMouse(NSEventType type) { PostMouseAt(type, m_at); }

  // The menu a view shows, nil when it is no menu view.
  static NSMenu* MenuOf(NSView* view)
  {
    if (![view isKindOfClass:[NSMenuView class]])
      return nil;
    id menuView = view;
    return [menuView menu];
  }

public:
  // The first visible window showing a menu; nil for none.
  static NSMenu* ShownMenu()
  {
    NSArray* windows = [NSApp windows];
    for (NSUInteger w = 0; w < [windows count]; ++w)
    {
      NSWindow* window = [windows objectAtIndex:w];
      if (![window isVisible])
        continue;
      NSView* content = [window contentView];
      if (NSMenu* menu = MenuOf(content))
        return menu;
      NSArray* views = [content subviews];
      for (NSUInteger v = 0; v < [views count]; ++v)
        if (NSMenu* menu = MenuOf([views objectAtIndex:v]))
          return menu;
    }
    return nil;
  }

  // A mouse event of no window, holding its place on the screen.
  static void PostMouseAt(NSEventType type, NSPoint at)
  {
    [NSApp postEvent:[NSEvent mouseEventWithType:type
                                        location:at
                                   modifierFlags:0
                                       timestamp:0
                                    windowNumber:0
                                         context:nil
                                     eventNumber:0
                                      clickCount:1
                                        pressure:1]
             atStart:NO];
  }

private:

  void MovePointerToItem(int index)
  {
    NSMenuView* view = [m_current menuRepresentation];
    const NSRect rect = [view convertRect:[view rectOfItemAtIndex:index] toView:nil];
    MovePointer([[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))]);
  }

  void MovePointer(NSPoint onScreen)
  {
    m_pointer.MoveTo(onScreen);
    m_at = onScreen;
  }

  // Dismissing: the pointer leaves only once the menu is up, since a menu
  // popped up at the mouse would otherwise open under the away point. The
  // button comes up once the menu has let go of every action item, as a
  // hand sees it (a submenu's item runs nothing).
  bool IsAway(NSMenuView* view)
  {
    if (!m_movedAway)
    {
      MovePointer(m_away);
      m_movedAway = true;
    }
    const NSInteger index = [view highlightedItemIndex];
    if (index < 0 || [[m_current itemAtIndex:index] hasSubmenu])
      return true;
    PostMouse(NSLeftMouseDragged);
    return false;
  }

  void Release()
  {
    PostMouse(NSLeftMouseUp);
    m_released = true;
  }

  void Tick()
  {
    if (m_released)
      return;
    if (++m_ticks > kMaxTicks)
    {
      ADD_FAILURE() << "the menu did not reach step " << m_step << " (shown: " << (m_current != nil)
                    << ", highlighted: " << [[m_current menuRepresentation] highlightedItemIndex] << ")";
      MovePointer(m_away);
      Release();
      return;
    }
    if (m_current == nil)
      m_current = ShownMenu();
    NSMenuView* view = [m_current menuRepresentation];
    if (view == nil || ![[view window] isVisible])
    {
      // GNUstep keeps the menus of an inactive application hidden, and a
      // test process on the same display may take the focus at any time.
      if (![NSApp isActive])
        [NSApp activateIgnoringOtherApps:YES];
      return;
    }
    if (m_onShown)
    {
      m_onShown(m_current);
      m_onShown = {};
    }
    if (m_path.empty() && !IsAway(view))
      return;
    if (m_step == m_path.size())
    {
      // Still over the target (or away from every menu): let go. The loop
      // may have read the pointer again since the target was reached.
      if (m_onItem && [view highlightedItemIndex] != m_path.back())
      {
        --m_step;
        return;
      }
      Release();
      return;
    }
    const int index = m_path[m_step];
    if (index == kClick)
    {
      // Over the submenu's item: the button comes up there, and the
      // tracking, if it goes on, follows the pointer into the submenu.
      PostMouse(NSLeftMouseUp);
      ++m_step;
      return;
    }
    if ([view highlightedItemIndex] != index)
    {
      MovePointerToItem(index);
      // The loop acts on the pointer when an event comes.
      PostMouse(NSLeftMouseDragged);
      return;
    }
    NSMenuItem* item = [m_current itemAtIndex:index];
    m_onItem = ![item hasSubmenu];
    if (!m_onItem)
      m_current = [item submenu];
    ++m_step;
    if (m_step == m_path.size())
      PostMouse(NSLeftMouseDragged);
  }

  CXPointer& m_pointer;
  NSPoint m_away;
  std::vector<int> m_path;
  NSMenu* m_current;
  std::function<void(NSMenu*)> m_onShown;
  NSPoint m_at = NSZeroPoint;
  std::size_t m_step = 0;
  int m_ticks = 0;
  bool m_released = false;
  bool m_movedAway = false;
  // The path ends on an item of m_current, not on a submenu's item.
  bool m_onItem = false;
  CModeTimer m_timer{NSEventTrackingRunLoopMode, [this] { Tick(); }};
};

} // namespace Tessel::GUI::Testing
