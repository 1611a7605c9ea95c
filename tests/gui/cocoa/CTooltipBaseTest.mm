#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <initializer_list>
#include <string>

#include "foundation/Core/CEventProvider.h"
#include "graphics/SystemFonts.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/cocoa/CTooltipBase.h"
#include "gui/cocoa/CWidget.h"
#include "gui/cocoa/CWindow.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/cocoa/CTooltipOwnerSpy.h"
#include "tests/gui/cocoa/CTooltipWindowTest.h"

namespace Tessel::GUI::Widgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::Cocoa::Testing::RunUntil;
using Testing::AskOwner;
using Testing::CTooltipOwnerSpy;
using Testing::CViewWidget;

// A text value that counts its reads: GNUstep's questions show in it.
class CCountingText : public Core::TIConstValue<const char*>
{
public:
  explicit CCountingText(const char* value) : text(value) {}
  Core::IEventProvider& GetValueChangedEvent() override { return changed; }
  const char* GetValue() const override
  {
    ++reads;
    return text.c_str();
  }
  void Set(const char* value)
  {
    text = value;
    changed.Notify();
  }

  std::string text;
  mutable int reads = 0;
  Core::CEventProvider changed;
};

// Graphics drawn only in their right half: the left half is transparent and
// not hit.
class CHalfGraphics : public Tessel::Testing::CTestGraphics
{
public:
  bool HitTest(const C2DPoint& point) override
  {
    return point.x >= size.width / 2 && point.IsInside(C2DRectangle(C2DPoint(), size));
  }
};

// A light widget on those graphics whose size changes fire its
// size-changed event, as a resizable light widget does.
class CHalfLightWidget : public CLightWidget
{
public:
  explicit CHalfLightWidget(const C2DRectangle& rectangle)
  {
    graphics.size = C2DSize(rectangle.width, rectangle.height);
    SetPosition(C2DPoint(rectangle.x, rectangle.y));
    ConnectGraphics();
  }
  ~CHalfLightWidget() override { DisconnectGraphics(); }
  Graphics::I2DGraphics* GetGraphics() override { return &graphics; }
  const Graphics::I2DGraphics* GetGraphics() const override { return &graphics; }
  void SetSize(const C2DSize& value) override
  {
    CLightWidget::SetSize(value);
    sizeChanged.Notify();
  }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }

  CHalfGraphics graphics;
  Core::CEventProvider sizeChanged;
};

// A light widget in a root hosted by a widget over the view; the rectangles
// are the root's in the host and the widget's in the root.
struct CHostedTree
{
  CHostedTree(NSView* view, const C2DRectangle& rootRectangle, const C2DRectangle& widgetRectangle)
    : host(view, 120, 40), root(rootRectangle), widget(widgetRectangle)
  {
    root.SetHost(&host, nullptr);
    root.AddChild(&widget, false);
  }
  ~CHostedTree() { root.RemoveChild(&widget); }

  CViewWidget host;
  Tessel::Testing::CTestLightWidget root;
  CHalfLightWidget widget;
};

// A titled toolkit window.
class CPlainWindow : public CWindow
{
public:
  bool CreateInParentWindow(NativeWindowHandle parent) override { return CreateWindow(parent); }
};

// The timers GNUstep has scheduled in a mode of the current run loop, from
// its private records (the run loop's context of the mode holds them in an
// array whose count follows its first pointer); -1 when they are not there.
int TimersInMode(NSString* mode)
{
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  Ivar contexts = class_getInstanceVariable([NSRunLoop class], "_contextMap");
  if (contexts == nullptr)
    return -1;
  NSMapTable* map = *reinterpret_cast<NSMapTable**>(reinterpret_cast<char*>(loop) + ivar_getOffset(contexts));
  id context = map != nullptr ? static_cast<id>(NSMapGet(map, mode)) : nil;
  if (context == nil)
    return 0;
  Ivar timers = class_getInstanceVariable(object_getClass(context), "timers");
  if (timers == nullptr)
    return -1;
  struct SArray
  {
    void* items;
    unsigned count;
  };
  const SArray* array = *reinterpret_cast<SArray**>(reinterpret_cast<char*>(context) + ivar_getOffset(timers));
  return array != nullptr ? static_cast<int>(array->count) : 0;
}

class CTooltipBaseTest : public Testing::CTooltipWindowTest
{
protected:
  // Whether GNUstep shows a tool tip: its tip window is visible.
  static bool TipShown()
  {
    Class tipWindow = objc_getClass("GSTTPanel");
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; tipWindow != Nil && i < [windows count]; ++i)
    {
      NSWindow* window = [windows objectAtIndex:i];
      if ([window isKindOfClass:tipWindow] && [window isVisible])
        return true;
    }
    return false;
  }

  // A plain view in the window's content, at the rectangle (Cocoa's
  // coordinates of the content).
  NSView* AddView(NSRect frame)
  {
    NSView* view = [[[NSView alloc] initWithFrame:frame] autorelease];
    [[m_window contentView] addSubview:view];
    return view;
  }

  // Entering each point at y = 10 asks the owner, which reads the text
  // once and answers it.
  void ExpectTipsAlong(std::initializer_list<int> xs, const CCountingText& text)
  {
    for (int x : xs)
    {
      SCOPED_TRACE(x);
      const int reads = text.reads;
      EXPECT_TRUE(Enter(C2DPoint(x, 10)));
      EXPECT_EQ(text.reads, reads + 1);
      EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, text.text);
    }
  }
};

TEST_F(CTooltipBaseTest, TheOwnerClassIsBuiltOnceWithPointerSizedBackPointer)
{
  CCountingText text("Rate");
  CTooltipBase first(&text);
  CTooltipBase second(&text);
  id owner = reinterpret_cast<id>(first.GetNativeOwner());
  ASSERT_NE(owner, nil);
  Class ownerClass = object_getClass(owner);
  EXPECT_EQ(ownerClass, object_getClass(reinterpret_cast<id>(second.GetNativeOwner())));
  EXPECT_EQ(class_getSuperclass(ownerClass), [NSObject class]);
  EXPECT_NE(std::string(class_getName(ownerClass)).find("_CTooltipBase_COSXTooltipOwner"), std::string::npos);
  Ivar back = class_getInstanceVariable(ownerClass, "m_CallbackDataMember");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(OSXRuntime::GetPointerVariable(owner, "m_CallbackDataMember"), &first);

  Method method = class_getInstanceMethod(ownerClass, CTooltipOwnerSpy::Selector());
  ASSERT_NE(method, nullptr);
  const std::string types = method_getTypeEncoding(method);
  EXPECT_EQ(types.find(@encode(NSPoint)), types.find('{')) << types;
  EXPECT_EQ(first.GetToolTipTag(), -1);
  EXPECT_EQ(text.reads, 0) << "nothing read before Cocoa asks";
}

TEST_F(CTooltipBaseTest, AWidgetsRectangleFollowsItsGrowth)
{
  CCountingText text("Feedback");
  CViewWidget widget(m_view, 50, 20);
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(spy.IsWatching());

  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);
  EXPECT_TRUE(Enter(C2DPoint(25, 10)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Feedback");
  EXPECT_FALSE(Enter(C2DPoint(75, 10))) << "beyond the widget's 50 pixels";

  widget.SetSize(C2DSize(100, 20));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);
  ExpectTipsAlong({2, 51, 75, 98}, text);
  EXPECT_FALSE(Enter(C2DPoint(110, 10)));
  EXPECT_FALSE(Enter(C2DPoint(25, 30))) << "below the widget";
}

// A widget with a view of its own, drawing nothing.
class CPlainWidget : public CWidget
{
public:
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
};

TEST_F(CTooltipBaseTest, AWidgetsTipCoversItsWholeNewWidth)
{
  // Widgets at the top-left corner of the fixture's view, so that the
  // points are the widget's own: one with a view of its own, one over a
  // plain view.
  CPlainWidget own;
  own.SetSize(C2DSize(50, 20));
  ASSERT_TRUE(own.CreateViewInNativeParent(reinterpret_cast<NativeViewHandle>(m_view)));
  NSView* plain = [[[NSView alloc] initWithFrame:NSMakeRect(0, 20, 50, 20)] autorelease];
  [m_view addSubview:plain];
  IWidget* adopted = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(plain));
  ASSERT_NE(adopted, nullptr);

  for (IWidget* widget : {static_cast<IWidget*>(&own), adopted})
  {
    SCOPED_TRACE(widget == adopted ? "adopted" : "own");
    NSView* view = reinterpret_cast<NSView*>(widget->GetNativeView());
    CCountingText text("Rate");
    {
      CTooltipBase tooltip(&text);
      CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
      ASSERT_TRUE(tooltip.CreateInWidget(*widget));
      EXPECT_TRUE(Enter(C2DPoint(25, 10)));
      EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Rate");
      EXPECT_FALSE(Enter(C2DPoint(75, 10)));

      widget->SetSize(C2DSize(100, 20));
      ASSERT_EQ([view frame].size.width, 100);
      ExpectTipsAlong({0, 49, 50, 75, 99}, text);
      EXPECT_FALSE(Enter(C2DPoint(101, 10)));
    }
    EXPECT_FALSE(Enter(C2DPoint(25, 10))) << "the destroyed tool tip's rectangle went";
    // Out of the other's way.
    [view removeFromSuperview];
  }
}

TEST_F(CTooltipBaseTest, AWidgetsViewMayGoBeforeTheTooltip)
{
  // As when a window closes before the skin that made its tool tips.
  CCountingText text("Output");
  CPlainWidget widget;
  widget.SetSize(C2DSize(50, 20));
  ASSERT_TRUE(widget.CreateViewInNativeParent(reinterpret_cast<NativeViewHandle>(m_view)));
  CTooltipBase tooltip(&text);
  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  ASSERT_NE(tooltip.GetToolTipTag(), -1);

  widget.DestroyNative();
  ASSERT_FALSE(widget.Exists());
  widget.SetSize(C2DSize(60, 20));
  // A new view fires a size change: the rectangle moves to it.
  ASSERT_TRUE(widget.CreateViewInNativeParent(reinterpret_cast<NativeViewHandle>(m_view)));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  EXPECT_TRUE(Enter(C2DPoint(55, 10)));
  widget.DestroyNative();
}

TEST_F(CTooltipBaseTest, ALightWidgetInAnAdoptedHostGetsATipOnlyWhereItIsDrawn)
{
  CCountingText text("Stages");
  IWidget* host = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_view));
  ASSERT_NE(host, nullptr);
  Tessel::Testing::CTestLightWidget root(C2DRectangle(0, 0, 120, 40));
  CHalfLightWidget widget(C2DRectangle(20, 10, 40, 20));
  root.SetHost(host, nullptr);
  root.AddChild(&widget, false);
  {
    CTooltipBase tooltip(&text);
    CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
    ASSERT_TRUE(tooltip.CreateInLightWidget(widget));

    ASSERT_TRUE(Enter(C2DPoint(25, 15)));
    EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 1) << "transparent";
    EXPECT_EQ(text.reads, 0);
    ASSERT_TRUE(Enter(C2DPoint(45, 25)));
    EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 1);
    EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Stages");
    EXPECT_FALSE(Enter(C2DPoint(65, 15)));
  }
  root.RemoveChild(&widget);
}

TEST_F(CTooltipBaseTest, TheRectangleCoversExactlyTheWidgetsPixels)
{
  CCountingText text("Edges");
  struct SCase
  {
    C2DPoint point;
    bool inside;
  };
  // A 50 x 20 widget at the top-left corner of an 80 x 40 view; the points
  // are the view's own.
  const SCase cases[] = {{{0, 0}, true},    {{49, 19}, true}, {{0, 19}, true},   {{49, 0}, true},
                         {{50, 10}, false}, {{10, 20}, false}, {{70, 30}, false}};
  for (bool flipped : {false, true})
  {
    SCOPED_TRACE(flipped ? "flipped" : "not flipped");
    Class viewClass = flipped ? OSXGUIUtils::GetFlippedClass([NSView class]) : [NSView class];
    NSView* view = [[[viewClass alloc] initWithFrame:NSMakeRect(20, 0, 80, 40)] autorelease];
    [m_view addSubview:view];
    CViewWidget widget(view, 50, 20);
    CTooltipBase tooltip(&text);
    CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
    ASSERT_TRUE(tooltip.CreateInWidget(widget));
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
      EXPECT_EQ(Enter(c.point, view), c.inside);
    }
    EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 0);
    tooltip.Detach();
    [view removeFromSuperview];
  }
}

TEST_F(CTooltipBaseTest, TheNextTipReadsTheChangedText)
{
  CCountingText text("Depth");
  CViewWidget widget(m_view, 60, 20);
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(widget));

  ASSERT_TRUE(Enter(C2DPoint(10, 10)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Depth");
  text.Set("Depth: 40 %");
  ASSERT_TRUE(Enter(C2DPoint(10, 10)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Depth: 40 %");
  EXPECT_EQ(text.reads, 2) << "read when asked, not when changed";
}

// GNUstep schedules every tip's delay timer in the modal-panel mode too,
// where it stays until a modal loop runs: a tool tip leaves none behind,
// once the application's loop has turned.
TEST_F(CTooltipBaseTest, HoversLeaveNoTimersInTheModalPanelMode)
{
  CCountingText text("Rate");
  CViewWidget widget(m_view, 60, 20);
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  const int before = TimersInMode(NSModalPanelRunLoopMode);
  ASSERT_GE(before, 0) << "GNUstep keeps its timers elsewhere";

  constexpr int kHovers = 1000;
  const int asks = CTooltipOwnerSpy::asks;
  for (int i = 0; i < kHovers; ++i)
  {
    Away();
    Hover(C2DPoint(10 + i % 40, 10));
  }
  Away();
  ASSERT_EQ(CTooltipOwnerSpy::asks, asks + kHovers);
  EXPECT_TRUE(RunUntil([&] { return TimersInMode(NSModalPanelRunLoopMode) <= before + 2; }))
    << TimersInMode(NSModalPanelRunLoopMode) << " timers, " << before << " before";
}

TEST_F(CTooltipBaseTest, TheOwnerAnswersOnlyWhereTheWidgetIsHit)
{
  CCountingText text("Mix");
  CViewWidget widget(m_view, 50, 20);
  CTooltipBase tooltip(&text);
  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  // Look and timing are the system's: taken, and nothing native changes.
  const long tag = tooltip.GetToolTipTag();
  tooltip.SetFont(Graphics::GetDefaultFont());
  tooltip.SetBackgroundColor(Graphics::CRGBColor(255, 255, 200));
  tooltip.SetTextColor(Graphics::CRGBColor(0, 0, 0));
  tooltip.SetDelay(-1);
  tooltip.SetShowTime(200);
  tooltip.SetShowOnClick(true);
  EXPECT_EQ(tooltip.GetToolTipTag(), tag);

  struct SCase
  {
    C2DPoint point;
    bool shown;
  };
  const SCase cases[] = {{{0, 0}, true}, {{49, 19}, true}, {{50, 10}, false}, {{10, 20}, false}, {{-1, 5}, false}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    NSString* answer = AskOwner(tooltip.GetNativeOwner(), m_view, c.point, &tooltip);
    EXPECT_EQ(answer != nil, c.shown);
    if (answer != nil)
    {
      EXPECT_STREQ([answer UTF8String], "Mix");
    }
  }
}

TEST_F(CTooltipBaseTest, ALightWidgetsTransparentPartGetsNoTip)
{
  CCountingText text("Stage");
  CHostedTree tree(m_view, C2DRectangle(10, 5, 100, 30), C2DRectangle(20, 10, 40, 16));
  CHalfLightWidget& widget = tree.widget;
  CTooltipBase tooltip(&text);
  ASSERT_TRUE(tooltip.CreateInLightWidget(widget));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);

  struct SCase
  {
    C2DPoint point;
    bool shown;
  };
  // The widget covers x 30..69, y 15..30 of the host; drawn from x 50 on.
  const SCase cases[] = {{{35, 20}, false}, {{49, 30}, false}, {{50, 15}, true},
                         {{69, 30}, true},  {{70, 20}, false}, {{55, 31}, false}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    NSString* answer = AskOwner(tooltip.GetNativeOwner(), m_view, c.point, &tooltip);
    EXPECT_EQ(answer != nil, c.shown);
  }

  // Through GNUstep: entering the transparent part asks, and gets no text.
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(Enter(C2DPoint(35, 20)));
  EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 1);
  ASSERT_TRUE(Enter(C2DPoint(60, 20)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Stage");
  EXPECT_FALSE(Enter(C2DPoint(75, 20))) << "outside the widget's rectangle";
}

TEST_F(CTooltipBaseTest, ALightWidgetsRectangleIsClippedByItsAncestorsAndFollowsItsSize)
{
  CCountingText text("Spread");
  CHostedTree tree(m_view, C2DRectangle(0, 0, 80, 40), C2DRectangle(40, 0, 20, 20));
  CHalfLightWidget& widget = tree.widget;
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInLightWidget(widget));
  EXPECT_FALSE(Enter(C2DPoint(65, 10)));

  widget.SetSize(C2DSize(60, 20));
  EXPECT_TRUE(Enter(C2DPoint(75, 10)));
  EXPECT_FALSE(Enter(C2DPoint(85, 10))) << "the root clips the widget at 80";
  }

TEST_F(CTooltipBaseTest, ALightWidgetWithoutHostRegistersNothingButFollowsItsSize)
{
  CCountingText text("Phase");
  CViewWidget host(m_view, 120, 40);
  CHalfLightWidget widget(C2DRectangle(0, 0, 40, 20));
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());

  EXPECT_FALSE(tooltip.CreateInLightWidget(widget));
  EXPECT_EQ(tooltip.GetToolTipTag(), -1);
  EXPECT_FALSE(Enter(C2DPoint(30, 10)));

  widget.SetHost(&host, nullptr);
  EXPECT_FALSE(Enter(C2DPoint(30, 10))) << "a host alone changes nothing";
  widget.SetSize(C2DSize(50, 20));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);
  EXPECT_TRUE(Enter(C2DPoint(30, 10)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Phase");
}

// Tests that wait for a tip to show: "RealFocus" in the name runs them on a
// display of their own, where no other program's window made key
// deactivates the application (which orders its tip out) as the tip shows.
class CTooltipBaseRealFocusTest : public CTooltipBaseTest
{
};

// GNUstep refuses every new rectangle while a tip's delay runs: the one of
// a control that grows, or is attached, while the pointer rests on another
// is added once that tip has shown, with no move or size change.
TEST_F(CTooltipBaseRealFocusTest, ARectangleRefusedWhileATipIsPendingIsAddedOnceTheTipShows)
{
  CCountingText text("Width");
  CCountingText otherText("Rate");
  CViewWidget widget(m_view, 50, 20);
  NSView* otherView = AddView(NSMakeRect(40, 10, 120, 20));
  CViewWidget other(otherView, 50, 20);
  CTooltipBase tooltip(&text);
  CTooltipBase otherTooltip(&otherText);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(widget));

  Hover(C2DPoint(10, 10));
  ASSERT_TRUE(RunUntil([] { return CTooltipOwnerSpy::asks == 1; }));
  widget.SetSize(C2DSize(60, 20));
  ASSERT_TRUE(otherTooltip.CreateInWidget(other));
  EXPECT_EQ(tooltip.GetToolTipTag(), -1) << "GNUstep takes rectangles while its tip is pending";
  EXPECT_EQ(otherTooltip.GetToolTipTag(), -1);

  EXPECT_TRUE(RunUntil([] { return TipShown(); })) << "no tip shown";
  EXPECT_TRUE(RunUntil([&] { return tooltip.GetToolTipTag() != -1 && otherTooltip.GetToolTipTag() != -1; }))
    << "a refused rectangle stays lost";
  EXPECT_TRUE(Enter(C2DPoint(55, 10)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Width");
  EXPECT_TRUE(Enter(C2DPoint(10, 10), otherView));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Rate");
}

// The pointer entering a rectangle where its control is not hit (a round
// knob's corner) gets no tip, and leaves GNUstep's delay running no more:
// another control's rectangle is taken at once, and the pointer moving on
// onto the control, inside the same rectangle, shows its tip.
TEST_F(CTooltipBaseRealFocusTest, AnEntryWhereTheWidgetIsNotHitStopsTheDelayAndItsBodyShowsTheTip)
{
  CCountingText text("Stage");
  CCountingText otherText("Rate");
  // The widget covers x 30..69, y 15..30 of the host; drawn from x 50 on.
  CHostedTree tree(m_view, C2DRectangle(10, 5, 100, 30), C2DRectangle(20, 10, 40, 16));
  NSView* otherView = AddView(NSMakeRect(40, 10, 120, 20));
  CViewWidget other(otherView, 50, 20);
  CTooltipBase tooltip(&text);
  CTooltipBase otherTooltip(&otherText);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInLightWidget(tree.widget));

  Hover(C2DPoint(35, 20));
  ASSERT_TRUE(RunUntil([] { return CTooltipOwnerSpy::nilAnswers == 1; }));
  ASSERT_TRUE(otherTooltip.CreateInWidget(other));
  EXPECT_NE(otherTooltip.GetToolTipTag(), -1) << "GNUstep's delay still runs";

  Hover(C2DPoint(45, 22));
  Hover(C2DPoint(60, 20));
  EXPECT_TRUE(RunUntil([] { return CTooltipOwnerSpy::lastAnswer == "Stage"; })) << "not asked on the body";
  EXPECT_TRUE(RunUntil([] { return TipShown(); })) << "no tip shown";
  EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 1) << "asked again on the transparent part";

  Away();
  EXPECT_TRUE(RunUntil([] { return !TipShown(); }));
  EXPECT_TRUE(Enter(C2DPoint(10, 10), otherView));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Rate");
}

// A tip the application's deactivation hid shows again as it is activated,
// while the pointer rests on the control: once the pointer has left, it
// does not.
TEST_F(CTooltipBaseRealFocusTest, ATipHiddenByADeactivationComesBackOnlyWhileThePointerStays)
{
  CCountingText text("Width");
  CViewWidget widget(m_view, 50, 20);
  CTooltipBase tooltip(&text);
  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  Hover(C2DPoint(10, 10));
  ASSERT_TRUE(RunUntil([] { return TipShown(); })) << "no tip shown";

  [NSApp deactivate];
  EXPECT_FALSE(TipShown());
  [NSApp activateIgnoringOtherApps:YES];
  EXPECT_TRUE(TipShown()) << "the pointer still rests on the control";

  [NSApp deactivate];
  Away();
  [NSApp activateIgnoringOtherApps:YES];
  EXPECT_FALSE(TipShown()) << "the tip came back after the pointer left";
}

TEST_F(CTooltipBaseTest, AnEmptyRectangleIsRefusedAndRetried)
{
  CCountingText text("Level");
  CViewWidget widget(m_view, 0, 20);
  CViewWidget viewless(nil, 30, 20);
  CTooltipBase tooltip(&text);
  ASSERT_TRUE(tooltip.CreateInWidget(widget));
  EXPECT_EQ(tooltip.GetToolTipTag(), -1);
  widget.SetSize(C2DSize(30, 20));
  EXPECT_NE(tooltip.GetToolTipTag(), -1);

  // A widget without a view, too, has no rectangle and says so.
  EXPECT_TRUE(tooltip.CreateInWidget(viewless));
  EXPECT_EQ(tooltip.GetToolTipTag(), -1);
}

TEST_F(CTooltipBaseTest, ANewAttachmentLeavesTheOldRectangle)
{
  CCountingText text("Gain");
  CViewWidget first(m_view, 50, 20);
  CViewWidget second(m_view, 120, 40);
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(first));
  ASSERT_TRUE(tooltip.CreateInWidget(second));
  EXPECT_TRUE(Enter(C2DPoint(100, 30)));

  // The first widget's size no longer moves anything.
  const long tag = tooltip.GetToolTipTag();
  first.SetSize(C2DSize(10, 10));
  EXPECT_EQ(tooltip.GetToolTipTag(), tag);

  tooltip.Detach();
  EXPECT_EQ(tooltip.GetToolTipTag(), -1);
  EXPECT_FALSE(Enter(C2DPoint(100, 30)));
  second.SetSize(C2DSize(60, 20));
  EXPECT_EQ(tooltip.GetToolTipTag(), -1);
}

TEST_F(CTooltipBaseTest, ADestroyedTooltipLeavesNoRectangle)
{
  CCountingText text("Stereo");
  CViewWidget widget(m_view, 120, 40);
  CTooltipOwnerSpy spy(nullptr);
  {
    CTooltipBase tooltip(&text);
    CTooltipOwnerSpy watching(tooltip.GetNativeOwner());
    ASSERT_TRUE(tooltip.CreateInWidget(widget));
    ASSERT_TRUE(Enter(C2DPoint(60, 20)));
  }
  const int reads = text.reads;
  Hover(C2DPoint(60, 20));
  RunUntil([] { return false; }, 0.2);
  Away();
  EXPECT_EQ(text.reads, reads);

  // Neither the text nor the widget still hears from it.
  text.Set("Mono");
  widget.SetSize(C2DSize(50, 20));
}

TEST_F(CTooltipBaseTest, AWindowShowsTheTipOverItsContentWidgetOnly)
{
  CCountingText text("Bypass");
  CViewWidget first(m_view, 30, 20);
  CPlainWindow window;
  window.SetPosition(C2DPoint(300, 200));
  window.SetSize(C2DSize(160, 100));
  CTooltipBase tooltip(&text);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(first));
  const long tag = tooltip.GetToolTipTag();

  // Not made yet: no content widget.
  ASSERT_EQ(window.GetContentWidget(), nullptr);
  EXPECT_FALSE(tooltip.CreateInWindow(window));
  EXPECT_EQ(tooltip.GetToolTipTag(), tag) << "no content widget changes nothing";
  EXPECT_TRUE(Enter(C2DPoint(10, 10)));
  first.SetSize(C2DSize(60, 20));
  EXPECT_TRUE(Enter(C2DPoint(50, 10))) << "still following the first widget";

  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  NSWindow* native = reinterpret_cast<NSWindow*>(window.GetNativeWindowHandle());
  ASSERT_TRUE(Show(native));
  NSView* content = [native contentView];
  IWidget* adopted = window.GetContentWidget();
  ASSERT_NE(adopted, nullptr);
  ASSERT_EQ(reinterpret_cast<NSView*>(adopted->GetNativeView()), content);
  EXPECT_TRUE(tooltip.CreateInWindow(window));
  EXPECT_FALSE(Enter(C2DPoint(10, 10))) << "the first widget's rectangle went";
  const C2DSize size = adopted->GetSize();
  ASSERT_GT(size.width, 10);
  for (const C2DPoint point : {C2DPoint(2, 2), C2DPoint(size.width - 3, size.height - 3)})
  {
    EXPECT_TRUE(Enter(point, content));
    EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Bypass");
  }
}

} // namespace
} // namespace Tessel::GUI::Widgets
