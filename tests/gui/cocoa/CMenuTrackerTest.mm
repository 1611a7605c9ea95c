#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gui/cocoa/CMenu.h"
#include "gui/cocoa/CPopupMenu.h"
#include "platform/cocoa/KeyRepeats.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/CPopupMenuWindowTest.h"
#include "tests/platform/cocoa/XKeyEvent.h"
#include "tests/support/CLoggedAction.h"
#include "tests/support/COtherXProgram.h"

namespace Tessel::GUI {
namespace {

using Tessel::Testing::CLoggedAction;
using Testing::CModeTimer;

// Where an event of a script happens.
enum class EWhere
{
  kTop,      // the menu's item at the index
  kSubmenu,  // the submenu's item at the index
  kAway,     // over no menu
};

struct SStep
{
  NSEventType type;
  EWhere where;
  int index;
};

// The menu popped up over a shown window is sent a script of events from
// its tracking loop, each at its place, all that can be placed at once: a
// step in the submenu waits until the submenu shows. The real pointer
// stays parked away from the menus the whole time, as the hand of a loaded
// machine has moved on while its clicks are still queued.
class CMenuTrackerRealPointerTest : public Testing::CPopupMenuWindowTest
{
protected:
  // Pops the menu up and plays the script; Popup's answer. shown is called
  // while the menu is tracked, before the script plays.
  int Play(CPopupMenu& menu, NSMenu* submenu, const std::vector<SStep>& script,
           const std::function<void()>& shown = [] {})
  {
    NSMenu* top = reinterpret_cast<NSMenu*>(menu.GetNativeMenu());
    std::size_t next = 0;
    int ticks = 0;
    bool submenuSeen = false;
    CModeTimer timer(NSEventTrackingRunLoopMode, [&] {
      NSWindow* window = [[top menuRepresentation] window];
      if (++ticks > kMaxTicks)
      {
        ADD_FAILURE() << "step " << next << " never came";
        next = script.size();
        [NSApp postEvent:Event(window, {NSLeftMouseUp, EWhere::kAway, 0}, top, submenu) atStart:NO];
      }
      // A submenu opens with nothing highlighted, whatever it showed when
      // it closed.
      NSMenuView* subview = [submenu menuRepresentation];
      if (!submenuSeen && [[subview window] isVisible])
      {
        submenuSeen = true;
        EXPECT_EQ([subview highlightedItemIndex], -1);
      }
      if (next == 0 && [window isVisible])
        shown();
      while (next < script.size() && [window isVisible] &&
             (script[next].where != EWhere::kSubmenu || [[[submenu menuRepresentation] window] isVisible]))
        [NSApp postEvent:Event(window, script[next++], top, submenu) atStart:NO];
    });
    return Popup(menu);
  }

  // Pops the menu up and, once it shows, types the keys on the X server's
  // keyboard, which the menu holds, as a hand does; Popup's answer.
  int Type(CPopupMenu& menu, const std::vector<const char*>& keys)
  {
    NSWindow* window = [[reinterpret_cast<NSMenu*>(menu.GetNativeMenu()) menuRepresentation] window];
    bool typed = false;
    int ticks = 0;
    CModeTimer timer(NSEventTrackingRunLoopMode, [&] {
      if (typed && ++ticks == kMaxTicks)
      {
        ADD_FAILURE() << "the menu stayed open";
        m_pointer.Type("Escape");
      }
      if (typed || ![window isVisible])
        return;
      typed = true;
      for (const char* key : keys)
        EXPECT_TRUE(m_pointer.Type(key)) << "the keyboard has no " << key;
    });
    return Popup(menu);
  }

  std::vector<std::string> m_log;

  static constexpr int kMaxTicks = 200;

  // The event in the coordinates of the menu's window, as the X back end
  // gives them while that window grabs the pointer.
  NSEvent* Event(NSWindow* window, const SStep& step, NSMenu* top, NSMenu* submenu) const
  {
    if (step.type == NSKeyDown)
      return KeyEvent(window, NSKeyDown, @"\e", @"\e");
    NSPoint onScreen = ParkPoint();
    if (step.where != EWhere::kAway)
    {
      NSMenuView* view = [(step.where == EWhere::kTop ? top : submenu) menuRepresentation];
      const NSRect rect = [view convertRect:[view rectOfItemAtIndex:step.index] toView:nil];
      onScreen = [[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))];
    }
    return MouseEvent(window, step.type, [window convertScreenToBase:onScreen]);
  }

  // Space as the X server gives it: a key code, stamped at the time.
  static NSEvent* Space(NSWindow* window, NSEventType type, NSTimeInterval time)
  {
    return Platform::Cocoa::Testing::XKeyEvent(window, type, Platform::Cocoa::Testing::kXSpaceCode, @" ", time);
  }
};

// Menu: First, Presets (A, B), a separator, Off (disabled), Last. Each event
// acts at its own place, whatever the pointer does meanwhile; a click on
// Presets opens its submenu and the menu stays; a click away or Escape
// dismisses the menu.
TEST_F(CMenuTrackerRealPointerTest, EachEventActsAtItsOwnPlace)
{
  constexpr NSEventType kDown = NSLeftMouseDown, kUp = NSLeftMouseUp, kDrag = NSLeftMouseDragged;
  constexpr EWhere kTop = EWhere::kTop, kSubmenu = EWhere::kSubmenu, kAway = EWhere::kAway;
  struct SCase
  {
    const char* name;
    std::vector<SStep> script;
    int answer;
    std::vector<std::string> log;
  };
  const SCase cases[] = {
    {"a click on an item", {{kDown, kTop, 4}, {kUp, kTop, 4}}, 4, {"Last ran"}},
    {"a release after a drag", {{kDown, kTop, 0}, {kDrag, kTop, 4}, {kUp, kTop, 4}}, 4, {"Last ran"}},
    {"a click on Presets, then on B", {{kDown, kTop, 1}, {kUp, kTop, 1}, {kDown, kSubmenu, 1}, {kUp, kSubmenu, 1}},
     -1, {"B ran"}},
    {"two clicks on Presets, then one on A",
     {{kDown, kTop, 1}, {kUp, kTop, 1}, {kDown, kTop, 1}, {kUp, kTop, 1}, {kDown, kSubmenu, 0}, {kUp, kSubmenu, 0}},
     -1, {"A ran"}},
    {"a press on Presets dragged to B", {{kDown, kTop, 1}, {kDrag, kSubmenu, 1}, {kUp, kSubmenu, 1}}, -1, {"B ran"}},
    {"clicks on the separator and on Off change nothing",
     {{kDown, kTop, 2}, {kUp, kTop, 2}, {kDown, kTop, 3}, {kUp, kTop, 3}, {kDown, kTop, 0}, {kUp, kTop, 0}}, 0,
     {"First ran"}},
    {"a click away", {{kDown, kAway, 0}, {kUp, kAway, 0}}, -1, {}},
    {"a press away released on an item", {{kDown, kAway, 0}, {kUp, kTop, 0}}, -1, {}},
    {"a click away with the submenu open", {{kUp, kTop, 1}, {kDown, kAway, 0}, {kUp, kAway, 0}}, -1, {}},
    {"a release away after a drag", {{kDown, kTop, 0}, {kDrag, kAway, 0}, {kUp, kAway, 0}}, -1, {}},
    {"Escape", {{NSKeyDown, kTop, 0}}, -1, {}},
    {"Escape with the submenu open", {{kUp, kTop, 1}, {NSKeyDown, kSubmenu, 0}}, -1, {}},
  };

  CMenu presets("Presets");
  presets.AddAction(new CLoggedAction("A", m_log), true);
  presets.AddAction(new CLoggedAction("B", m_log), true);
  NSMenu* submenu = reinterpret_cast<NSMenu*>(presets.GetNativeMenu());
  CPopupMenu menu;
  menu.AddAction(new CLoggedAction("First", m_log), true);
  menu.AddSubMenu(&presets, false);
  menu.AddSeparator();
  menu.AddAction(new CLoggedAction("Off", m_log, false), true);
  menu.AddAction(new CLoggedAction("Last", m_log), true);
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_log.clear();
    EXPECT_EQ(Play(menu, submenu, c.script), c.answer);
    EXPECT_EQ(m_log, c.log);
    EXPECT_FALSE([[[reinterpret_cast<NSMenu*>(menu.GetNativeMenu()) menuRepresentation] window] isVisible]);
    EXPECT_FALSE([[[submenu menuRepresentation] window] isVisible]);
  }
}

// A list (a menu of one level, told so) takes a list's keys: Up, Down, Home
// and End move the highlight over its enabled items, from none; Return,
// Enter and Space choose the highlighted item, nothing without one; other
// keys go nowhere. Every other menu (the main menu, with its submenus)
// takes Escape alone.
TEST_F(CMenuTrackerRealPointerTest, AListTakesTheListKeysAndAnyOtherMenuEscapeAlone)
{
  const struct
  {
    const char* name;
    bool list;
    std::vector<const char*> keys;
    int answer;
  } cases[] = {
    {"Down from none, then Return", true, {"Down", "Return"}, 0},
    {"Down past the separator and the disabled item, then Space", true, {"Down", "Down", "space"}, 3},
    {"Up from none, then Enter", true, {"Up", "KP_Enter"}, 4},
    {"End, Up, then Return", true, {"End", "Up", "Return"}, 3},
    {"Home and Up past the first, then Return", true, {"Home", "Up", "Return"}, 0},
    {"End and Down past the last, then Return", true, {"End", "Down", "Return"}, 4},
    {"Return with none highlighted, a letter, then Escape", true, {"Return", "a", "Escape"}, -1},
    {"a menu: Down and Return, then Escape", false, {"Down", "Return", "Escape"}, -1},
  };
  const auto fill = [&](CPopupMenu& menu) {
    menu.AddAction(new CLoggedAction("First", m_log), true);
    menu.AddSeparator();
    menu.AddAction(new CLoggedAction("Off", m_log, false), true);
    menu.AddAction(new CLoggedAction("Middle", m_log), true);
    menu.AddAction(new CLoggedAction("Last", m_log), true);
  };
  CPopupMenu list, menu;
  fill(list);
  fill(menu);
  list.TakeListKeys();
  const char* const names[] = {"First", "", "Off", "Middle", "Last"};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_log.clear();
    EXPECT_EQ(Type(c.list ? list : menu, c.keys), c.answer);
    std::vector<std::string> log;
    if (c.answer >= 0)
      log.push_back(std::string(names[c.answer]) + " ran");
    EXPECT_EQ(m_log, log);
  }
}

// A held key acts at its press alone: the repeats of Space held over a list
// (its press taken before the list opened) choose nothing, and its next
// press chooses. A repeat once chose the item under the pointer.
TEST_F(CMenuTrackerRealPointerTest, AHeldKeysRepeatsChooseNothingInAList)
{
  CPopupMenu list;
  for (const char* name : {"First", "Second"})
    list.AddAction(new CLoggedAction(name, m_log), true);
  list.TakeListKeys();
  NSMenu* menu = reinterpret_cast<NSMenu*>(list.GetNativeMenu());
  NSWindow* window = [[menu menuRepresentation] window];
  const NSTimeInterval pressed = [NSDate timeIntervalSinceReferenceDate];
  Platform::Cocoa::NoteKey(Space(window, NSKeyDown, pressed));
  bool played = false;
  int ticks = 0;
  CModeTimer timer(NSEventTrackingRunLoopMode, [&] {
    if (++ticks == kMaxTicks)
      [NSApp postEvent:KeyEvent(window, NSKeyDown, @"\e", @"\e") atStart:NO];
    if (played || ![window isVisible])
      return;
    played = true;
    NSEvent* const script[] = {
      Event(window, {NSMouseMoved, EWhere::kTop, 0}, menu, nil), Space(window, NSKeyDown, pressed + 0.5),
      Event(window, {NSMouseMoved, EWhere::kTop, 1}, menu, nil), Space(window, NSKeyUp, pressed + 0.6),
      Space(window, NSKeyDown, pressed + 0.7)};
    for (NSEvent* event : script)
      [NSApp postEvent:event atStart:NO];
  });
  EXPECT_EQ(Popup(list), 1);
  EXPECT_EQ(m_log, std::vector<std::string>{"Second ran"});
}

// The menu holds the keyboard while it is tracked (keys go to it wherever
// the focus is) and lets it go however tracking ends.
TEST_F(CMenuTrackerRealPointerTest, HoldsTheKeyboardUntilTrackingEndsHoweverItEnds)
{
  const struct
  {
    const char* name;
    std::vector<SStep> script;
    int answer;
  } cases[] = {
    {"an item chosen", {{NSLeftMouseDown, EWhere::kTop, 0}, {NSLeftMouseUp, EWhere::kTop, 0}}, 0},
    {"a click away", {{NSLeftMouseDown, EWhere::kAway, 0}, {NSLeftMouseUp, EWhere::kAway, 0}}, -1},
    {"Escape", {{NSKeyDown, EWhere::kTop, 0}}, -1},
  };
  // Another program, asking for the keyboard.
  Tessel::Testing::COtherXProgram other("", 0, static_cast<int>(NSHeight(m_screen)) - 40);
  ASSERT_TRUE(other.IsOpen());
  CPopupMenu menu;
  menu.AddAction(new CLoggedAction("Only", m_log), true);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    bool held = false;
    EXPECT_EQ(Play(menu, nil, c.script, [&] { held = other.KeyboardIsGrabbed(); }), c.answer);
    EXPECT_TRUE(held) << "the menu did not hold the keyboard";
    EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return !other.KeyboardIsGrabbed(); }))
      << "the keyboard stays grabbed";
  }
}

} // namespace
} // namespace Tessel::GUI
