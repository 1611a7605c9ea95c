#include "platform/cocoa/KeyViewLoops.h"

#include <gtest/gtest.h>

#include <objc/runtime.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/cocoa/MethodHooks.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

BOOL AnswerYes(id, SEL)
{
  return YES;
}

BOOL AnswerNo(id, SEL)
{
  return NO;
}

// A view of the class named, which answers the two questions so.
Class ViewClass(const char* name, BOOL (*canBecomeKeyView)(id, SEL), BOOL (*acceptsFirstResponder)(id, SEL))
{
  Class made = objc_getClass(name);
  if (made != Nil)
    return made;
  made = objc_allocateClassPair([NSView class], name, 0);
  const std::string answer = std::string(@encode(BOOL)) + "@:";
  class_addMethod(made, @selector(canBecomeKeyView), ToImplementation(canBecomeKeyView), answer.c_str());
  class_addMethod(made, @selector(acceptsFirstResponder), ToImplementation(acceptsFirstResponder), answer.c_str());
  objc_registerClassPair(made);
  return made;
}

// A plain view whose origin is its top-left corner, as the toolkit's are.
Class FlippedViewClass()
{
  const char name[] = "TesselKeyViewLoopsTestFlipped";
  Class made = objc_getClass(name);
  if (made != Nil)
    return made;
  made = objc_allocateClassPair([NSView class], name, 0);
  const std::string answer = std::string(@encode(BOOL)) + "@:";
  class_addMethod(made, @selector(isFlipped), ToImplementation(&AnswerYes), answer.c_str());
  objc_registerClassPair(made);
  return made;
}

class KeyViewLoopsTest : public Testing::CGUITest
{
protected:
  // A view of the class at the frame in the parent (a window's content is
  // not flipped: the loop runs from the top).
  static NSView* Add(NSView* parent, Class viewClass, NSRect frame)
  {
    NSView* view = [[viewClass alloc] initWithFrame:frame];
    [parent addSubview:view];
    [view release];
    return view;
  }
  static NSButton* AddButton(NSView* parent, NSRect frame)
  {
    return static_cast<NSButton*>(Add(parent, [NSButton class], frame));
  }

  // The key as the X back end gives it, sent through the window.
  static void Tab(NSWindow* window, bool shift)
  {
    [window sendEvent:KeyEvent(window, NSKeyDown, @"\t", @"\t", shift ? NSUInteger{NSShiftKeyMask} : 0)];
  }
};

// Tab goes round the views that take the focus in their places' order, and
// back to the first; Shift+Tab the other way. Passed over: a view counted
// in the loop that takes no focus (as a widget's view may: the move stopped
// at it, the focus staying where it was), a hidden one, and a clip view
// whose document takes the focus but is not in the loop (the focus went to
// the document, which shows none). A window that recalculates its loop has
// a button added after it showed in the loop at the next move (GNUstep
// made the loop again only when a view with drag types came or went).
TEST_F(KeyViewLoopsTest, TabGoesRoundTheViewsThatTakeTheFocusAndShiftTabTheOtherWay)
{
  NSWindow* window = MakeWindow(NSMakeSize(300, 300));
  NSView* content = SetContent(window, NSMakeSize(300, 300));
  [window setAutorecalculatesKeyViewLoop:YES];
  NSButton* first = AddButton(content, NSMakeRect(10, 260, 60, 24));
  Add(content, ViewClass("TesselKeyViewLoopsTestRefusing", &AnswerYes, &AnswerNo), NSMakeRect(80, 260, 60, 24));
  [Add(content, ViewClass("TesselKeyViewLoopsTestTaking", &AnswerYes, &AnswerYes), NSMakeRect(150, 260, 60, 24))
    setHidden:YES];
  NSScrollView* scroll = [[NSScrollView alloc] initWithFrame:NSMakeRect(10, 100, 200, 140)];
  [content addSubview:scroll];
  [scroll release];
  NSView* document =
    [[ViewClass("TesselKeyViewLoopsTestDocument", &AnswerNo, &AnswerYes) alloc] initWithFrame:NSMakeRect(0, 0, 180, 120)];
  [scroll setDocumentView:document];
  [document release];
  NSButton* inside = AddButton(document, NSMakeRect(10, 40, 60, 24));
  NSButton* ok = AddButton(content, NSMakeRect(10, 10, 60, 24));
  NSButton* cancel = AddButton(content, NSMakeRect(100, 10, 60, 24));
  ASSERT_TRUE(Show(window));
  ASSERT_TRUE([window makeFirstResponder:first]);

  const struct
  {
    const char* name;
    bool shift;
    std::vector<NSView*> stops;
  } rows[] = {
    {"Tab, round", false, {inside, ok, cancel, first}},
    {"Shift+Tab, round the other way", true, {cancel, ok, inside, first}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    for (std::size_t i = 0; i < row.stops.size(); ++i)
    {
      SCOPED_TRACE(i);
      Tab(window, row.shift);
      EXPECT_EQ([window firstResponder], row.stops[i]);
    }
  }

  SCOPED_TRACE("a button added after the window showed");
  NSButton* added = AddButton(content, NSMakeRect(220, 260, 60, 24));
  Tab(window, false);
  EXPECT_EQ([window firstResponder], added);
  Tab(window, true);
  EXPECT_EQ([window firstResponder], first);
}

// Tab goes along a row left to right though a view of it lies a few
// pixels above the view on its left (a check box beside a field, centred on
// a row of their own heights), then on to the next row, which begins further
// left: GNUstep's loop ran by the top edges, the check box before the field.
// In a flipped view and in one that is not.
TEST_F(KeyViewLoopsTest, TabGoesAlongARowLeftToRightThoughAViewOfItLiesHigher)
{
  for (const bool flipped : {false, true})
  {
    SCOPED_TRACE(flipped ? "flipped" : "not flipped");
    NSWindow* window = MakeWindow(NSMakeSize(300, 300));
    NSView* content = SetContent(window, NSMakeSize(300, 300));
    [window setAutorecalculatesKeyViewLoop:YES];
    NSView* rows = Add(content, flipped ? FlippedViewClass() : [NSView class], NSMakeRect(0, 0, 300, 300));
    // A rectangle measured down from the top of the rows.
    const auto below = [&](CGFloat x, CGFloat top, CGFloat width, CGFloat height) {
      return NSMakeRect(x, flipped ? top : 300 - top - height, width, height);
    };
    NSButton* field = AddButton(rows, below(10, 40, 60, 20));
    NSButton* box = AddButton(rows, below(80, 37, 18, 18));
    NSButton* list = AddButton(rows, below(110, 38, 60, 24));
    NSButton* next = AddButton(rows, below(5, 70, 60, 24));
    ASSERT_TRUE(Show(window));
    ASSERT_TRUE([window makeFirstResponder:next]);
    const std::vector<NSView*> stops = {field, box, list, next};
    for (std::size_t i = 0; i < stops.size(); ++i)
    {
      SCOPED_TRACE(i);
      Tab(window, false);
      EXPECT_EQ([window firstResponder], stops[i]);
    }
    [window orderOut:nil];
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
