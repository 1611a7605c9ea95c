#include <gtest/gtest.h>
#include <objc/message.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/TIArgCommand.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/IEvent.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/CWidgetAdapterMap.h"
#include "gui/cocoa/CWidgetIterator.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/TrackingAreas.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Tessel::Testing::CFunctionCommand;

NativeViewHandle Handle(id view)
{
  return reinterpret_cast<NativeViewHandle>(view);
}

NSView* ViewOf(IWidget* widget)
{
  return reinterpret_cast<NSView*>(widget->GetNativeView());
}

template <typename R, typename... A>
R Send(id object, const char* selector, A... arguments)
{
  const SEL sel = sel_registerName(selector);
  return OSXRuntime::FromImplementation<R (*)(id, SEL, A...)>([object methodForSelector:sel])(object, sel,
                                                                                               arguments...);
}

// Plain views of classes of the test's own, counting their deallocations
// and drawings; one kind refuses to become key view.
int g_viewDeallocs = 0;
int g_draws = 0;

void CountingDealloc(id self, SEL selector)
{
  ++g_viewDeallocs;
  objc_super target = {self, [NSView class]};
  OSXRuntime::FromImplementation<void (*)(id, SEL)>(objc_msg_lookup_super(&target, selector))(self, selector);
}

void CountingDraw(id, SEL, NSRect)
{
  ++g_draws;
}

int g_ownMouseDowns = 0;

void CountingMouseDown(id, SEL, id)
{
  ++g_ownMouseDowns;
}

BOOL AnswerNo(id, SEL)
{
  return NO;
}

void CompleteCountingView(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "dealloc", OSXRuntime::ToImplementation(&CountingDealloc), "v@:");
  OSXRuntime::AddMethod(nativeClass, "drawRect:", OSXRuntime::ToImplementation(&CountingDraw),
                        (std::string("v@:") + @encode(NSRect)).c_str());
  OSXRuntime::AddMethod(nativeClass, "mouseDown:", OSXRuntime::ToImplementation(&CountingMouseDown), "v@:@");
}

void CompleteNotKeyView(Class nativeClass)
{
  CompleteCountingView(nativeClass);
  OSXRuntime::AddMethod(nativeClass, "canBecomeKeyView", OSXRuntime::ToImplementation(&AnswerNo),
                        (std::string(@encode(BOOL)) + "@:").c_str());
}

void CompleteWidgetView(Class nativeClass)
{
  OSXRuntime::AddPointerVariable(nativeClass, "m_GUIWidgetBaseMember", "^{IWidgetBase=}");
}

Class TestClass(const char* baseName, void (*complete)(Class))
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName(baseName));
  return OSXRuntime::GetOrBuildClass(name, [NSView class], complete);
}

Class CountingViewClass()
{
  return TestClass("CAdapterTestView", &CompleteCountingView);
}

// Counts the runs of an event while it lives.
struct CCounter
{
  explicit CCounter(Core::IEventProvider& provider) : m_provider(provider) { m_provider.AddListener(m_command); }
  ~CCounter() { m_provider.RemoveListener(&m_command); }
  int count = 0;

private:
  Core::IEventProvider& m_provider;
  CFunctionCommand m_command{[this] { ++count; }};
};

class CWidgetAdapterTest : public CGUITest
{
protected:
  // A shown window 200 x 200 whose content is a plain view.
  NSView* MakeContent()
  {
    m_window = MakeWindow(NSMakeSize(200, 200));
    NSView* content = SetContent(m_window, NSMakeSize(200, 200));
    EXPECT_TRUE(Show(m_window));
    return content;
  }

  // A new view of the class inside parent, owned by parent.
  static NSView* AddView(NSView* parent, NSRect frame, Class viewClass = [NSView class])
  {
    NSView* view = [[viewClass alloc] initWithFrame:frame];
    [parent addSubview:view];
    [view release];
    return view;
  }

  NSWindow* m_window = nil;
};

TEST_F(CWidgetAdapterTest, AdoptionAnswersOneAdapterPerViewUntilItIsDetached)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(10, 10, 50, 40), CountingViewClass());
  Class former = object_getClass(view);
  EXPECT_EQ(nullptr, CWidgetAdapter::AdaptView(nullptr));

  IWidget* first = CWidgetAdapter::AdaptView(Handle(view));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(view, ViewOf(first));
  EXPECT_EQ(first, CWidgetAdapter::AdaptView(Handle(view)));
  EXPECT_EQ(first, CWidgetRoot::FromNativeView(Handle(view)));
  // The view's class is a subclass of its own, named after it.
  EXPECT_EQ(former, class_getSuperclass(object_getClass(view)));
  const std::string name = OSXRuntime::GetClassName(object_getClass(view));
  EXPECT_NE(std::string::npos, name.find("GUIWidgetAdapter_")) << name;
  EXPECT_EQ(C2DSize(50, 40), first->GetSize());
  EXPECT_EQ(C2DPoint(10, 150), first->GetPosition());

  auto* adapter = dynamic_cast<CWidgetAdapter*>(first);
  ASSERT_NE(nullptr, adapter);
  adapter->DetachView();
  EXPECT_EQ(former, object_getClass(view));
  EXPECT_FALSE(adapter->Exists());
  EXPECT_EQ(content, [view superview]);
  EXPECT_EQ(nullptr, CWidgetRoot::FromNativeView(Handle(view)));
  IWidget* second = CWidgetAdapter::AdaptView(Handle(view));
  EXPECT_NE(first, second);
  EXPECT_EQ(view, ViewOf(second));
  delete adapter;
  EXPECT_EQ(second, CWidgetAdapter::AdaptView(Handle(view)));
}

TEST_F(CWidgetAdapterTest, AViewWithAWidgetOrAnObjectThatIsNoViewIsNotAdopted)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20));
  IWidget* owner = CWidgetAdapter::AdaptView(Handle(view));
  Class adopted = object_getClass(view);

  // Already someone's: the new adapter stays without view.
  CWidgetAdapter spare(Handle(view));
  EXPECT_FALSE(spare.Exists());
  EXPECT_EQ(adopted, object_getClass(view));
  EXPECT_EQ(owner, CWidgetRoot::FromNativeView(Handle(view)));

  // A view that points back to its widget itself, as a native widget's does.
  NSView* owned = AddView(content, NSMakeRect(0, 0, 20, 20), TestClass("CWidgetTestView", &CompleteWidgetView));
  Class ownedClass = object_getClass(owned);
  CWidgetAdapter widget(nullptr);
  OSXGUIUtils::SetViewWidget(owned, &widget);
  EXPECT_EQ(&widget, CWidgetAdapter::AdaptView(Handle(owned)));
  {
    CWidgetAdapter second(Handle(owned));
    EXPECT_FALSE(second.Exists());
  }
  EXPECT_EQ(ownedClass, object_getClass(owned));
  OSXGUIUtils::SetViewWidget(owned, nullptr);

  NSObject* object = [[NSObject alloc] init];
  {
    CWidgetAdapter notAView(Handle(object));
    EXPECT_FALSE(notAView.Exists());
    EXPECT_EQ([NSObject class], object_getClass(object));
    EXPECT_EQ(nullptr, CWidgetAdapterMap::GetInstance().Find(nullptr));
    notAView.SetSize(C2DSize(3, 4));
    EXPECT_EQ(C2DSize(3, 4), notAView.GetSize());
    std::unique_ptr<Containers::TIIterator<IWidget>> children(notAView.GetChildren());
    children->First();
    EXPECT_TRUE(children->IsDone());
  }
  [object release];
}

TEST_F(CWidgetAdapterTest, DeallocatingAnAdoptedViewDeletesItsAdapterAndRunsItsOwnDealloc)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20), CountingViewClass());
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  auto* base = dynamic_cast<CWidgetAdapter*>(adapter);
  ASSERT_NE(nullptr, base);
  // Plain listeners: the adapter goes with their providers.
  int destroyed = 0;
  bool deleted = false;
  CFunctionCommand onDestroyed([&] { ++destroyed; });
  CFunctionCommand onDeleted([&] { deleted = true; });
  adapter->GetDestroyedEvent().AddListener(onDestroyed);
  base->GetDeletedEvent().AddListener(onDeleted);

  const int deallocs = g_viewDeallocs;
  const int areas = Platform::Cocoa::TrackingAreaLiveCount();
  [view removeFromSuperview];
  EXPECT_EQ(deallocs + 1, g_viewDeallocs);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(nullptr, CWidgetAdapterMap::GetInstance().Find(view));
  EXPECT_EQ(areas - 1, Platform::Cocoa::TrackingAreaLiveCount());
}

TEST_F(CWidgetAdapterTest, AnAdapterDeletedWhileAttachedLetsGoOfItsViewFirst)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20), CountingViewClass());
  [view retain];
  Class former = object_getClass(view);
  const int areas = Platform::Cocoa::TrackingAreaLiveCount();
  auto* adapter = new CWidgetAdapter(Handle(view));
  EXPECT_EQ(areas + 1, Platform::Cocoa::TrackingAreaLiveCount());
  delete adapter;
  EXPECT_EQ(areas, Platform::Cocoa::TrackingAreaLiveCount());
  EXPECT_EQ(former, object_getClass(view));
  EXPECT_EQ(nullptr, CWidgetRoot::FromNativeView(Handle(view)));
  EXPECT_EQ(nil, [view superview]);
  const int deallocs = g_viewDeallocs;
  [view release];
  EXPECT_EQ(deallocs + 1, g_viewDeallocs);
}

TEST_F(CWidgetAdapterTest, CanBecomeKeyViewSurvivesAdoption)
{
  NSView* content = MakeContent();
  NSView* refusing = AddView(content, NSMakeRect(0, 0, 20, 20), TestClass("CNotKeyView", &CompleteNotKeyView));
  NSView* plain = AddView(content, NSMakeRect(20, 0, 20, 20));
  const BOOL plainAnswer = [plain canBecomeKeyView];
  IWidget* notKey = CWidgetAdapter::AdaptView(Handle(refusing));
  IWidget* other = CWidgetAdapter::AdaptView(Handle(plain));
  EXPECT_EQ(NO, [refusing canBecomeKeyView]);
  EXPECT_FALSE(notKey->CanBecomeKeyView());
  EXPECT_EQ(plainAnswer, [plain canBecomeKeyView]);
  other->SetCanBecomeKeyView(true);
  EXPECT_EQ(YES, [plain canBecomeKeyView]);
}

TEST_F(CWidgetAdapterTest, TheIteratorWalksThreeSubviewsBothWays)
{
  NSView* content = MakeContent();
  NSView* group = AddView(content, NSMakeRect(0, 0, 100, 100));
  NSView* subviews[3];
  for (int i = 0; i < 3; ++i)
    subviews[i] = AddView(group, NSMakeRect(10 * i, 0, 5, 5));
  IWidget* parent = CWidgetAdapter::AdaptView(Handle(group));
  std::unique_ptr<Containers::TIIterator<IWidget>> children(parent->GetChildren());
  auto* iterator = dynamic_cast<CWidgetIterator*>(children.get());
  ASSERT_NE(nullptr, iterator);
  EXPECT_TRUE(iterator->IsDone());

  std::vector<NSView*> forwards;
  for (iterator->First(); !iterator->IsDone(); iterator->Next())
    forwards.push_back(ViewOf(&iterator->Current()));
  EXPECT_EQ(std::vector<NSView*>({subviews[0], subviews[1], subviews[2]}), forwards);
  std::vector<NSView*> backwards;
  for (iterator->Last(); !iterator->IsDone(); iterator->Previous())
    backwards.push_back(ViewOf(&iterator->Current()));
  EXPECT_EQ(std::vector<NSView*>({subviews[2], subviews[1], subviews[0]}), backwards);

  // Each child is its view's widget, with the group as its parent.
  iterator->First();
  EXPECT_EQ(&iterator->Current(), CWidgetRoot::FromNativeView(Handle(subviews[0])));
  EXPECT_EQ(parent, iterator->Current().GetParent());
  iterator->ToEnd();
  EXPECT_TRUE(iterator->IsDone());
  // The window's content view has no parent widget.
  EXPECT_EQ(nullptr, CWidgetAdapter::AdaptView(Handle(content))->GetParent());

  // Without a view there are no children.
  CWidgetAdapter viewless(nullptr);
  std::unique_ptr<Containers::TIIterator<IWidget>> none(viewless.GetChildren());
  none->First();
  EXPECT_TRUE(none->IsDone());
  auto* twoWays = dynamic_cast<CWidgetIterator*>(none.get());
  twoWays->Last();
  EXPECT_TRUE(twoWays->IsDone());
}

TEST_F(CWidgetAdapterTest, TenInvalidationsGiveOneDisplay)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 50, 50), CountingViewClass());
  auto* adapter = dynamic_cast<CWidgetAdapter*>(CWidgetAdapter::AdaptView(Handle(view)));
  ASSERT_NE(nullptr, adapter);
  // Whatever the window still had to draw is drawn first; from then on only
  // the adapter's display draws (GNUstep's window would redraw the marked
  // region of the content view once more when it displays itself).
  [m_window display];
  [m_window setAutodisplay:NO];

  // Without deferred updates an invalidation only marks the view.
  adapter->Invalidate();
  EXPECT_FALSE(adapter->IsUpdatePending());
  EXPECT_TRUE([view needsDisplay]);
  [m_window display];

  adapter->SetDeferredUpdate(true);
  g_draws = 0;
  for (int i = 0; i < 10; ++i)
  {
    adapter->Invalidate();
    EXPECT_TRUE(adapter->IsUpdatePending());
  }
  EXPECT_EQ(0, g_draws);
  ASSERT_TRUE(RunUntil([&] { return !adapter->IsUpdatePending(); }));
  EXPECT_EQ(1, g_draws);
  EXPECT_FALSE([view needsDisplay]);

  // After it ran, the next invalidation posts again.
  adapter->InvalidateRect(C2DRectangle(0, 0, 5, 5));
  EXPECT_TRUE(adapter->IsUpdatePending());
  ASSERT_TRUE(RunUntil([&] { return !adapter->IsUpdatePending(); }));
  EXPECT_EQ(2, g_draws);

  // The view's going drops a pending display.
  adapter->Invalidate();
  adapter->Destroy();
  EXPECT_FALSE(adapter->IsUpdatePending());
}

TEST_F(CWidgetAdapterTest, SetAlphaClampsIntoTheViewAndIgnoresNaN)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 50, 50));
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  struct
  {
    float alpha;
    float stored;
  } const cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.25f}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.alpha);
    adapter->SetAlpha(c.alpha);
    EXPECT_EQ(c.stored, adapter->GetAlpha());
    EXPECT_FLOAT_EQ(c.stored, [view alphaValue]);
  }
}

TEST_F(CWidgetAdapterTest, ANonFlippedViewKeepsItsSubviewsAtTheTopWhenItGrows)
{
  NSView* content = MakeContent();
  struct
  {
    bool flipped;
    double shift;
  } const cases[] = {{false, 30}, {true, 0}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.flipped);
    Class viewClass = c.flipped ? OSXGUIUtils::GetFlippedClass([NSView class]) : [NSView class];
    NSView* view = AddView(content, NSMakeRect(0, 0, 100, 100), viewClass);
    NSView* child = AddView(view, NSMakeRect(5, 20, 10, 10));
    IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
    {
      CCounter sized(adapter->GetSizeChangedEvent());
      [view setFrameSize:NSMakeSize(100, 130)];
      EXPECT_EQ(20 + c.shift, [child frame].origin.y);
      EXPECT_EQ(1, sized.count);
      // The same size again changes nothing.
      [view setFrameSize:NSMakeSize(100, 130)];
      EXPECT_EQ(20 + c.shift, [child frame].origin.y);
      EXPECT_EQ(1, sized.count);
    }
    // Its adapter goes with it.
    [view removeFromSuperview];
  }
}

TEST_F(CWidgetAdapterTest, DestroyTwiceIsHarmless)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20), CountingViewClass());
  [view retain];
  Class former = object_getClass(view);
  auto* adapter = dynamic_cast<CWidgetAdapter*>(CWidgetAdapter::AdaptView(Handle(view)));
  ASSERT_NE(nullptr, adapter);
  {
    CCounter destroyed(adapter->GetDestroyedEvent());
    adapter->Destroy();
    EXPECT_FALSE(adapter->Exists());
    EXPECT_EQ(1, destroyed.count);
    EXPECT_EQ(nil, [view superview]);
    EXPECT_EQ(former, object_getClass(view));
    adapter->Destroy();
    EXPECT_EQ(1, destroyed.count);
  }
  const int deallocs = g_viewDeallocs;
  [view release];
  EXPECT_EQ(deallocs + 1, g_viewDeallocs);
  // Without a view the adapter still works on stored values.
  adapter->SetPosition(C2DPoint(3, 4));
  EXPECT_EQ(C2DPoint(3, 4), adapter->GetPosition());
  delete adapter;
}

TEST_F(CWidgetAdapterTest, AViewOfTheAdapterClassWithoutWidgetAnswersAsAPlainView)
{
  NSView* content = MakeContent();
  NSView* adopted = AddView(content, NSMakeRect(0, 0, 20, 20), CountingViewClass());
  CWidgetAdapter::AdaptView(Handle(adopted));
  // Another view of the same run-time class that no adapter knows.
  NSView* orphan = [[object_getClass(adopted) alloc] initWithFrame:NSMakeRect(0, 0, 20, 20)];
  EXPECT_EQ(nullptr, CWidgetRoot::FromNativeView(Handle(orphan)));
  EXPECT_EQ(NO, Send<BOOL>(orphan, "acceptsFirstResponder"));
  EXPECT_EQ(YES, Send<BOOL>(orphan, "becomeFirstResponder"));
  EXPECT_EQ(YES, Send<BOOL>(orphan, "resignFirstResponder"));
  EXPECT_EQ(YES, Send<BOOL>(orphan, "canBecomeKeyView"));
  EXPECT_EQ(YES, Send<BOOL>(orphan, "qrvExtShouldNotMoveWhileResize"));
  EXPECT_EQ(nil, Send<id>(orphan, "hitTest:", NSMakePoint(5, 5)));
  Send<void>(orphan, "mouseDown:", static_cast<id>(nil));
  Send<void>(orphan, "qrvExtSetShouldNotMoveWhileResize:", static_cast<BOOL>(YES));
  // Its dealloc still runs its own class's.
  const int deallocs = g_viewDeallocs;
  [orphan release];
  EXPECT_EQ(deallocs + 1, g_viewDeallocs);
}

TEST_F(CWidgetAdapterTest, HidingTheViewReachesTheVisibleFlag)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20));
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  CCounter visible(adapter->GetVisibleChangedEvent());
  [view setHidden:YES];
  EXPECT_FALSE(adapter->IsVisible());
  EXPECT_EQ(1, visible.count);
  // Through the widget: the view's message finds the flag already set.
  adapter->SetVisible(true);
  EXPECT_FALSE([view isHidden]);
  EXPECT_TRUE(adapter->IsVisible());
  EXPECT_EQ(2, visible.count);
  // Hiding the parent leaves the child's own flag.
  [content setHidden:YES];
  EXPECT_TRUE(adapter->IsVisible());
  EXPECT_FALSE(adapter->IsShown());
  EXPECT_EQ(2, visible.count);
  [content setHidden:NO];
}

TEST_F(CWidgetAdapterTest, FocusChangedFiresOncePerChange)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 20, 20));
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  CCounter focus(adapter->GetFocusChangedEvent());
  EXPECT_EQ(YES, Send<BOOL>(view, "becomeFirstResponder"));
  EXPECT_EQ(YES, Send<BOOL>(view, "becomeFirstResponder"));
  EXPECT_EQ(1, focus.count);
  EXPECT_TRUE(adapter->HasFocus());
  EXPECT_EQ(YES, Send<BOOL>(view, "resignFirstResponder"));
  EXPECT_EQ(YES, Send<BOOL>(view, "resignFirstResponder"));
  EXPECT_EQ(2, focus.count);
  EXPECT_FALSE(adapter->HasFocus());
  // The superclass still answers acceptsFirstResponder.
  NSView* plain = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 5, 5)];
  EXPECT_EQ([plain acceptsFirstResponder], Send<BOOL>(view, "acceptsFirstResponder"));
  [plain release];
}

// An adapter that keeps the hover as a native widget does: the mouse is
// over it from the tracking area's entered event on.
class CHoverAdapter : public CWidgetAdapter
{
public:
  using CWidgetAdapter::CWidgetAdapter;

  void OnTrackingEvent(INativeEvent& event) override
  {
    const NSEventType type = [reinterpret_cast<NSEvent*>(event.GetNSEvent()) type];
    types.push_back(type);
    if (type == NSMouseEntered && !IsMouseOver())
    {
      SetMouseOverFlag(true);
      NotifyMouseOverChanged();
    }
  }

  std::vector<NSEventType> types;
};

TEST_F(CWidgetAdapterTest, AMoveOverAViewInFrontClearsTheMouseOverOnce)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 100, 100));
  auto* adapter = new CHoverAdapter(Handle(view));
  int inputs = 0;
  struct CInputCounter : Core::TIArgCommand<const IEvent&>
  {
    explicit CInputCounter(int& count) : m_count(count) {}
    void Execute(const IEvent&) override { ++m_count; }
    int& m_count;
  } inputCounter(inputs);
  adapter->GetEventProvider().AddListener(inputCounter);
  {
    CCounter hover(adapter->GetMouseOverChangedEvent());
    SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 150));
    SendMouse(m_window, NSMouseMoved, NSMakePoint(50, 50));
    SendMouse(m_window, NSMouseMoved, NSMakePoint(60, 60));
    EXPECT_TRUE(adapter->IsMouseOver());
    EXPECT_EQ(1, hover.count);
    // The move that enters is a move too.
    EXPECT_EQ(3, inputs);

    AddView(content, NSMakeRect(25, 25, 50, 50));
    SendMouse(m_window, NSMouseMoved, NSMakePoint(50, 50));
    EXPECT_FALSE(adapter->IsMouseOver());
    EXPECT_EQ(2, hover.count);
    SendMouse(m_window, NSMouseMoved, NSMakePoint(55, 55));
    EXPECT_EQ(2, hover.count);
    // Leaving is always told.
    SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 150));
    EXPECT_EQ(std::vector<NSEventType>({NSMouseEntered, NSMouseMoved, NSMouseMoved, NSMouseMoved, NSMouseExited}),
              adapter->types);
    EXPECT_EQ(4, inputs);
  }
  adapter->GetEventProvider().RemoveListener(&inputCounter);
}

// Counts the input events a widget tells its listeners of, with the last
// one's selector and platform event.
struct CInputRecorder : Core::TIArgCommand<const IEvent&>
{
  void Execute(const IEvent& event) override
  {
    ++count;
    selector = reinterpret_cast<SEL>(event.GetNativeEvent().GetSelector());
    nsEvent = reinterpret_cast<NSEvent*>(event.GetNativeEvent().GetNSEvent());
  }
  int count = 0;
  SEL selector = nullptr;
  NSEvent* nsEvent = nil;
};

TEST_F(CWidgetAdapterTest, TheMessagesOfAnAdoptedViewReachItsAdapterAndItsOwnClass)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 100, 100), CountingViewClass());
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  auto* base = dynamic_cast<CWidgetAdapter*>(adapter);
  CInputRecorder inputs;
  adapter->GetEventProvider().AddListener(inputs);

  // A click: the view's own mouseDown: still runs, the listeners hear it.
  g_ownMouseDowns = 0;
  SendMouse(m_window, NSLeftMouseDown, NSMakePoint(50, 50));
  EXPECT_EQ(1, g_ownMouseDowns);
  EXPECT_EQ(1, inputs.count);
  EXPECT_STREQ("mouseDown:", sel_getName(inputs.selector));
  EXPECT_EQ(NSLeftMouseDown, [inputs.nsEvent type]);
  // A message without an event is nobody's.
  Send<void>(view, "mouseDown:", static_cast<id>(nil));
  EXPECT_EQ(1, g_ownMouseDowns);
  EXPECT_EQ(1, inputs.count);

  EXPECT_EQ(view, Send<id>(view, "hitTest:", NSMakePoint(50, 50)));
  {
    CCounter enabled(adapter->GetEnabledChangedEvent());
    Send<void>(view, "setEnabled:", static_cast<BOOL>(NO));
    Send<void>(view, "setEnabled:", static_cast<BOOL>(NO));
    EXPECT_FALSE(adapter->IsEnabled());
    EXPECT_EQ(1, enabled.count);
  }
  EXPECT_FALSE(base->ShouldNotMoveWhileResize());
  EXPECT_EQ(NO, Send<BOOL>(view, "qrvExtShouldNotMoveWhileResize"));
  Send<void>(view, "qrvExtSetShouldNotMoveWhileResize:", static_cast<BOOL>(NO));
  EXPECT_TRUE(base->ShouldNotMoveWhileResize());
  EXPECT_EQ(YES, Send<BOOL>(view, "qrvExtShouldNotMoveWhileResize"));
  adapter->GetEventProvider().RemoveListener(&inputs);
}

TEST_F(CWidgetAdapterTest, EnteringTheViewSetsTheWidgetsCursorOrTheArrow)
{
  NSView* content = MakeContent();
  NSView* view = AddView(content, NSMakeRect(0, 0, 100, 100));
  IWidget* adapter = CWidgetAdapter::AdaptView(Handle(view));
  std::unique_ptr<CCursor> hand(CCursor::CreateSystemCursor(1));
  adapter->SetCursor(hand.get());
  SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 150));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(50, 50));
  EXPECT_EQ(reinterpret_cast<NSCursor*>(hand->GetNativeCursor()), [NSCursor currentCursor]);
  adapter->SetCursor(nullptr);
  SendMouse(m_window, NSMouseMoved, NSMakePoint(60, 60));
  EXPECT_EQ([NSCursor arrowCursor], [NSCursor currentCursor]);
}

int g_trackerDeallocs = 0;

void CountingTrackerDealloc(id self, SEL selector)
{
  ++g_trackerDeallocs;
  objc_super target = {self, [NSObject class]};
  OSXRuntime::FromImplementation<void (*)(id, SEL)>(objc_msg_lookup_super(&target, selector))(self, selector);
}

TEST_F(CWidgetAdapterTest, EveryWayAnAdapterGoesFreesItsAreaTrackerAndTrackingArea)
{
  NSView* content = MakeContent();
  const int areas = Platform::Cocoa::TrackingAreaLiveCount();
  {
    CWidgetAdapter first(nullptr);
    Core::CCharString name;
    name.Attach(OSXRuntime::MakeClassName("CWidgetBase_ObjCAreaTrackerClass"));
    Class tracker = OSXRuntime::GetClass(name);
    ASSERT_EQ(tracker, object_getClass(reinterpret_cast<id>(first.GetAreaTracker())));
    // Added once for the whole program; the class has no dealloc of its own.
    static const bool counting = OSXRuntime::AddMethod(tracker, "dealloc",
                                                       OSXRuntime::ToImplementation(&CountingTrackerDealloc), "v@:");
    ASSERT_TRUE(counting);
  }
  g_trackerDeallocs = 0;

  // Deleted while attached, deallocated with its view, detached at exit's
  // way (DetachView, then deleted), and Destroyed then deleted.
  NSView* views[4];
  for (NSView*& view : views)
    view = AddView(content, NSMakeRect(0, 0, 10, 10));
  delete new CWidgetAdapter(Handle(views[0]));
  CWidgetAdapter::AdaptView(Handle(views[1]));
  [views[1] removeFromSuperview];
  auto* detached = new CWidgetAdapter(Handle(views[2]));
  detached->DetachView();
  delete detached;
  auto* destroyed = new CWidgetAdapter(Handle(views[3]));
  destroyed->Destroy();
  delete destroyed;
  EXPECT_EQ(4, g_trackerDeallocs);
  EXPECT_EQ(areas, Platform::Cocoa::TrackingAreaLiveCount());
}

// Adopted views still alive when the program ends are given back their own
// class by the exit-time clean-up, which runs before this check: it was
// registered before any adapter existed, and exit handlers run in reverse.
NSView* g_keptViews[2] = {nil, nil};
Class g_keptClasses[2] = {Nil, Nil};

void CheckKeptViewsAtExit()
{
  for (int i = 0; i < 2; ++i)
    if (g_keptViews[i] != nil && object_getClass(g_keptViews[i]) != g_keptClasses[i])
    {
      std::fprintf(stderr, "an adopted view kept its adapter's class past exit\n");
      std::_Exit(1);
    }
}

class CExitCheck : public ::testing::Environment
{
public:
  void SetUp() override { std::atexit(&CheckKeptViewsAtExit); }
};

::testing::Environment* const g_exitCheck = ::testing::AddGlobalTestEnvironment(new CExitCheck);

TEST_F(CWidgetAdapterTest, AnAdoptedViewMayOutliveTheTests)
{
  NSView* kept = [[CountingViewClass() alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  NSView* child = AddView(kept, NSMakeRect(0, 0, 5, 5));
  g_keptViews[0] = kept;
  g_keptViews[1] = child;
  g_keptClasses[0] = object_getClass(kept);
  g_keptClasses[1] = object_getClass(child);
  ASSERT_NE(nullptr, CWidgetAdapter::AdaptView(Handle(kept)));
  ASSERT_NE(nullptr, CWidgetAdapter::AdaptView(Handle(child)));
  EXPECT_NE(g_keptClasses[0], object_getClass(kept));
}

} // namespace
} // namespace Tessel::GUI
