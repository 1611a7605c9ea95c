#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/CWidgetRoot.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "tests/gui/GUI/CWidgetRootStub.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Tessel::Testing::CFunctionCommand;

std::vector<int> Fields(const C2DRectangle& r)
{
  return {r.x, r.y, r.width, r.height};
}

BOOL AnswerNo(id, SEL)
{
  return NO;
}

BOOL AnswerYes(id, SEL)
{
  return YES;
}

void CompleteRootView(Class nativeClass)
{
  OSXRuntime::AddPointerVariable(nativeClass, "m_GUIWidgetBaseMember", "^{IWidgetBase=}");
  // A toolkit view keeps its top-left corner when resized.
  OSXRuntime::AddMethod(nativeClass, "qrvExtShouldNotMoveWhileResize", OSXRuntime::ToImplementation(&AnswerNo), "c@:");
  OSXRuntime::AddMethod(nativeClass, "acceptsFirstResponder", OSXRuntime::ToImplementation(&AnswerYes), "c@:");
}

Class RootViewClass(Class superclass)
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("CRootTestView"));
  name.Append("_");
  name.Append(OSXRuntime::GetClassName(superclass));
  return OSXRuntime::GetOrBuildClass(name, superclass, &CompleteRootView);
}

// What the platform half of a widget does, reduced to making a view of a
// toolkit view class at the stored position and size, and recording redraw
// requests.
class CTestWidget : public Tessel::Testing::CWidgetRootStub
{
public:
  ~CTestWidget() override { OSXGUIUtils::SetViewWidget(View(), nullptr); }

  // Makes the view inside parent; the view stays in its superview until
  // the test's window goes.
  void Create(NSView* parent, Class superclass = [NSView class])
  {
    const C2DSize size = GetSize();
    NSView* view = [[RootViewClass(superclass) alloc]
      initWithFrame:OSXGUIUtils::ViewRectToCocoa(parent, C2DRectangle(GetPosition(), size))];
    OSXGUIUtils::SetViewWidget(view, this);
    [view setHidden:!IsVisible()];
    [parent addSubview:view];
    [view release];
    SetNativeViewHandle(reinterpret_cast<NativeViewHandle>(view));
  }

  NSView* View() { return reinterpret_cast<NSView*>(GetNativeView()); }

  void InvalidateRect(const C2DRectangle& rectangle) override
  {
    invalidated.push_back(rectangle);
    OSXGUIUtils::InvalidateViewRect(View(), rectangle);
  }
  std::vector<C2DRectangle> invalidated;
};

// A window with a parent view 200 x 100 (flipped or not) filling it.
class CWidgetRootTest : public CGUITest
{
protected:
  NSView* MakeParent(bool flipped)
  {
    NSWindow* window = MakeWindow(NSMakeSize(200, 100));
    Class parentClass = flipped ? OSXGUIUtils::GetFlippedClass([NSView class]) : [NSView class];
    NSView* parent = [[parentClass alloc] initWithFrame:NSMakeRect(0, 0, 200, 100)];
    [window setContentView:parent];
    [parent release];
    return parent;
  }
};

struct CCounter
{
  explicit CCounter(Core::IEventProvider& provider) : m_provider(provider)
  {
    m_provider.AddListener(m_command);
  }
  ~CCounter() { m_provider.RemoveListener(&m_command); }
  int count = 0;

private:
  Core::IEventProvider& m_provider;
  CFunctionCommand m_command{[this] { ++count; }};
};

TEST_F(CWidgetRootTest, AWidgetConfiguredBeforeItsViewAnswersTheStoredValues)
{
  CTestWidget widget;
  EXPECT_FALSE(widget.Exists());
  EXPECT_TRUE(widget.IsShown());
  EXPECT_TRUE(widget.IsTransparent());
  widget.SetPosition(C2DPoint(10, 20));
  widget.SetSize(C2DSize(30, 40));
  widget.SetVisible(false);
  widget.MoveBy(C2DPoint(2, -3));
  EXPECT_EQ(C2DPoint(12, 17), widget.GetPosition());
  EXPECT_EQ(C2DPoint(12, 17), widget.GetScreenPosition());
  EXPECT_EQ(C2DPoint(12, 17), widget.GetNativePosition());
  EXPECT_EQ(C2DSize(30, 40), widget.GetSize());
  EXPECT_EQ(C2DSize(30, 40), widget.GetNativeSize());
  EXPECT_EQ(Fields(C2DRectangle(0, 0, 30, 40)), Fields(widget.GetClientRectangle()));
  EXPECT_FALSE(widget.IsVisible());
  EXPECT_TRUE(widget.IsShown());
  EXPECT_EQ(nullptr, widget.GetNativeWindow());
  EXPECT_EQ(nullptr, widget.GetParent());
  EXPECT_FALSE(widget.HitTest(C2DPoint(1, 1)));
  widget.Invalidate();
  EXPECT_TRUE(widget.invalidated.empty());

  NSView* parent = MakeParent(false);
  widget.Create(parent);
  EXPECT_TRUE(widget.Exists());
  EXPECT_EQ(&widget, CWidgetRoot::FromNativeView(widget.GetNativeView()));
  EXPECT_EQ(C2DPoint(12, 17), widget.GetPosition());
  EXPECT_EQ(C2DSize(30, 40), widget.GetSize());
  EXPECT_FALSE(widget.IsShown());
  EXPECT_EQ(reinterpret_cast<NativeWindowHandle>([parent window]), widget.GetNativeWindow());
  // The parent is a plain view, the window's content: no widget of its own,
  // so asking for it adopts it, and from then on it has its adapter.
  EXPECT_EQ(nullptr, CWidgetRoot::FromNativeView(reinterpret_cast<NativeViewHandle>(parent)));
  IWidget* parentWidget = widget.GetParent();
  ASSERT_NE(nullptr, parentWidget);
  EXPECT_EQ(reinterpret_cast<NativeViewHandle>(parent), parentWidget->GetNativeView());
  EXPECT_EQ(parentWidget, CWidgetRoot::FromNativeView(reinterpret_cast<NativeViewHandle>(parent)));
  EXPECT_EQ(nullptr, parentWidget->GetParent());
}

TEST_F(CWidgetRootTest, PositionsRoundTripInFlippedAndUnflippedParents)
{
  const struct
  {
    bool flipped;
    float cocoaY; // of the frame's origin for the toolkit position (10, 20), 30 high
    int movedY;   // after MoveBy (3, 4): the helper moves by -d.y in Cocoa's coordinates
  } cases[] = {{false, 50, 24}, {true, 20, 16}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.flipped);
    NSView* parent = MakeParent(c.flipped);
    CTestWidget widget;
    widget.SetSize(C2DSize(40, 30));
    widget.Create(parent);
    widget.SetPosition(C2DPoint(10, 20));
    EXPECT_TRUE(NSEqualRects(NSMakeRect(10, c.cocoaY, 40, 30), [widget.View() frame]))
      << NSStringFromRect([widget.View() frame]).UTF8String;
    EXPECT_EQ(C2DPoint(10, 20), widget.GetPosition());
    EXPECT_EQ(C2DPoint(10, 20), widget.GetNativePosition());
    EXPECT_EQ(C2DPoint(10, 20), widget.GetPositionInHost());

    [widget.View() display];
    widget.MoveBy(C2DPoint(0, 0));
    EXPECT_FALSE([widget.View() needsDisplay]);
    widget.MoveBy(C2DPoint(3, 4));
    EXPECT_TRUE([widget.View() needsDisplay]);
    EXPECT_EQ(C2DPoint(13, c.movedY), widget.GetNativePosition());
    // A position equal to the stored one still moves a view MoveBy moved.
    widget.SetPosition(C2DPoint(10, 20));
    EXPECT_EQ(C2DPoint(10, 20), widget.GetNativePosition());

    // Resizing keeps the top-left corner.
    widget.SetSize(C2DSize(60, 50));
    EXPECT_EQ(C2DSize(60, 50), widget.GetSize());
    EXPECT_EQ(Fields(C2DRectangle(0, 0, 60, 50)), Fields(widget.GetClientRectangle()));
    EXPECT_EQ(C2DPoint(10, 20), widget.GetPosition());
  }
}

TEST_F(CWidgetRootTest, ScreenPositionsAndHiddenAncestors)
{
  NSView* parent = MakeParent(false);
  NSView* group = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 200, 100)];
  [parent addSubview:group];
  [group release];
  CTestWidget widget;
  widget.SetPosition(C2DPoint(10, 20));
  widget.SetSize(C2DSize(30, 30));
  widget.Create(group);
  ASSERT_TRUE(Show([parent window]));

  const C2DPoint origin = OSXGUIUtils::GetViewScreenPosition(parent);
  EXPECT_EQ(C2DPoint(origin.x + 10, origin.y + 20), widget.GetScreenPosition());
  EXPECT_TRUE(widget.HitTest(C2DPoint(0, 0)));
  EXPECT_TRUE(widget.HitTest(C2DPoint(29, 28)));
  EXPECT_FALSE(widget.HitTest(C2DPoint(5, 31)));
  EXPECT_FALSE(widget.HitTest(C2DPoint(30, 5)));

  EXPECT_TRUE(widget.IsShown());
  [group setHidden:YES];
  EXPECT_FALSE(widget.IsShown());
  EXPECT_TRUE(widget.IsVisible());
  widget.Invalidate();
  EXPECT_TRUE(widget.invalidated.empty());
  [group setHidden:NO];
  widget.Invalidate();
  ASSERT_EQ(1u, widget.invalidated.size());
  EXPECT_EQ(Fields(C2DRectangle(0, 0, 30, 30)), Fields(widget.invalidated[0]));

  // A widget view inside another widget's view has it as parent.
  CTestWidget child;
  child.SetSize(C2DSize(5, 5));
  child.SetPosition(C2DPoint(1, 2));
  child.Create(parent);
  child.SetParent(widget);
  EXPECT_EQ(&widget, child.GetParent());
  EXPECT_EQ(C2DPoint(1, 2), child.GetPosition());
}

TEST_F(CWidgetRootTest, OnlyGetPositionAndGetSizeRefreshTheStoredCopy)
{
  NSView* parent = MakeParent(false);
  CTestWidget refreshed;
  refreshed.SetSize(C2DSize(20, 20));
  refreshed.Create(parent);
  CTestWidget kept;
  kept.SetSize(C2DSize(20, 20));
  kept.Create(parent);
  for (CTestWidget* widget : {&refreshed, &kept})
  {
    [widget->View() setFrameSize:NSMakeSize(33, 20)];
    OSXGUIUtils::SetViewPosition(widget->View(), C2DPoint(7, 8));
  }
  EXPECT_EQ(C2DSize(33, 20), refreshed.GetSize());
  EXPECT_EQ(C2DPoint(7, 8), refreshed.GetPosition());
  EXPECT_EQ(C2DSize(33, 20), kept.GetNativeSize());
  EXPECT_EQ(C2DPoint(7, 8), kept.GetNativePosition());
  refreshed.DestroyNative();
  kept.DestroyNative();
  EXPECT_EQ(0u, [[parent subviews] count]);
  EXPECT_EQ(C2DSize(33, 20), refreshed.GetSize());
  EXPECT_EQ(C2DPoint(7, 8), refreshed.GetPosition());
  EXPECT_EQ(C2DSize(20, 20), kept.GetSize());
  EXPECT_EQ(C2DPoint(0, 0), kept.GetPosition());
}

TEST_F(CWidgetRootTest, FocusAndStackingFollowTheView)
{
  NSView* parent = MakeParent(false);
  CTestWidget first;
  first.SetSize(C2DSize(20, 20));
  first.Create(parent);
  CTestWidget second;
  second.SetSize(C2DSize(20, 20));
  second.Create(parent);
  ASSERT_TRUE(Show([parent window]));

  second.SetFocus(true);
  EXPECT_TRUE(second.HasFocus());
  EXPECT_FALSE(first.HasFocus());
  first.SetFocus(true);
  EXPECT_TRUE(first.HasFocus());
  EXPECT_FALSE(second.HasFocus());
  second.SetFocus(false);
  EXPECT_TRUE(first.HasFocus());
  first.SetFocus(false);
  EXPECT_FALSE(first.HasFocus());

  first.BringToFront();
  EXPECT_EQ(first.View(), [[parent subviews] lastObject]);
  first.PlaceAbove(second);
  EXPECT_EQ(first.View(), [[parent subviews] lastObject]);
  second.PlaceAbove(first);
  EXPECT_EQ(second.View(), [[parent subviews] lastObject]);
}

TEST_F(CWidgetRootTest, SettersActAndFireOnlyOnRealChanges)
{
  NSView* parent = MakeParent(false);
  CTestWidget widget;
  widget.SetSize(C2DSize(20, 20));
  widget.Create(parent, [NSControl class]);
  CCounter enabled(widget.GetEnabledChangedEvent());
  CCounter visible(widget.GetVisibleChangedEvent());
  CCounter alpha(widget.GetAlphaChangedEvent());

  widget.SetEnabled(true);
  widget.SetVisible(true);
  widget.SetAlpha(1.0f);
  EXPECT_EQ(0, enabled.count + visible.count + alpha.count);
  EXPECT_TRUE(widget.invalidated.empty());

  widget.SetEnabled(false);
  EXPECT_EQ(1, enabled.count);
  EXPECT_FALSE([static_cast<NSControl*>(widget.View()) isEnabled]);
  widget.SetVisible(false);
  EXPECT_EQ(1, visible.count);
  EXPECT_TRUE([widget.View() isHidden]);
  widget.SetVisible(false);
  EXPECT_EQ(1, visible.count);
  widget.SetVisible(true);

  const struct
  {
    float given;
    float stored;
    int events;
  } alphas[] = {{1.7f, 1.0f, 0}, {-0.2f, 0.0f, 1}, {-5.0f, 0.0f, 1}, {0.5f, 0.5f, 2}, {NAN, 0.5f, 2}, {2.0f, 1.0f, 3}};
  for (const auto& a : alphas)
  {
    SCOPED_TRACE(a.given);
    widget.SetAlpha(a.given);
    EXPECT_EQ(a.stored, widget.GetAlpha());
    EXPECT_EQ(a.events, alpha.count);
    EXPECT_EQ(static_cast<std::size_t>(a.events), widget.invalidated.size());
  }

  // A view that does not answer setEnabled: is left alone; the event fires.
  CTestWidget plain;
  plain.Create(parent);
  CCounter plainEnabled(plain.GetEnabledChangedEvent());
  plain.SetEnabled(false);
  EXPECT_FALSE(plain.IsEnabled());
  EXPECT_EQ(1, plainEnabled.count);
}

TEST_F(CWidgetRootTest, TheWidgetKeepsACloneOfItsCursorAndDeletesItOnReplacement)
{
  NSCursor* hand = [NSCursor pointingHandCursor];
  const NSUInteger base = [hand retainCount];
  CTestWidget widget;
  {
    std::unique_ptr<CCursor> cursor(CCursor::CreateSystemCursor(1));
    widget.SetCursor(cursor.get());
  }
  ASSERT_NE(nullptr, widget.GetCursor());
  EXPECT_EQ(hand, reinterpret_cast<NSCursor*>(widget.GetCursor()->GetNativeCursor()));
  EXPECT_EQ(base + 1, [hand retainCount]);
  // Handing back its own cursor keeps it.
  widget.SetCursor(widget.GetCursor());
  EXPECT_EQ(hand, reinterpret_cast<NSCursor*>(widget.GetCursor()->GetNativeCursor()));
  widget.SetCursor(nullptr);
  EXPECT_EQ(nullptr, widget.GetCursor());
  EXPECT_EQ(base, [hand retainCount]);
}

TEST_F(CWidgetRootTest, DestructionFiresDeletedBeforeAnythingGoes)
{
  NSView* parent = MakeParent(false);
  bool viewStillThere = false;
  bool cursorStillThere = false;
  auto widget = std::make_unique<CTestWidget>();
  widget->Create(parent);
  std::unique_ptr<CCursor> cursor(CCursor::CreateSystemCursor(0));
  widget->SetCursor(cursor.get());
  CWidgetRoot* root = widget.get();
  CFunctionCommand listener([&] {
    viewStillThere = root->HasNativeView();
    cursorStillThere = root->GetCursor() != nullptr;
  });
  widget->GetDeletedEvent().AddListener(listener);
  widget.reset();
  EXPECT_TRUE(viewStillThere);
  EXPECT_TRUE(cursorStillThere);
}

} // namespace
} // namespace Tessel::GUI
