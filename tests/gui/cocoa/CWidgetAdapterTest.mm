#include <gtest/gtest.h>
#include <objc/message.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CCharString.h"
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
using Testing::CFunctionCommand;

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

BOOL AnswerNo(id, SEL)
{
  return NO;
}

void CompleteCountingView(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "dealloc", OSXRuntime::ToImplementation(&CountingDealloc), "v@:");
  OSXRuntime::AddMethod(nativeClass, "drawRect:", OSXRuntime::ToImplementation(&CountingDraw),
                        (std::string("v@:") + @encode(NSRect)).c_str());
}

void CompleteNotKeyView(Class nativeClass)
{
  CompleteCountingView(nativeClass);
  OSXRuntime::AddMethod(nativeClass, "canBecomeKeyView", OSXRuntime::ToImplementation(&AnswerNo),
                        (std::string(@encode(BOOL)) + "@:").c_str());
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

// Adopted views still alive when the program ends are given back their own
// class by the exit-time clean-up; the program must end cleanly.
TEST_F(CWidgetAdapterTest, AnAdoptedViewMayOutliveTheTests)
{
  NSView* kept = [[CountingViewClass() alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  NSView* child = AddView(kept, NSMakeRect(0, 0, 5, 5));
  ASSERT_NE(nullptr, CWidgetAdapter::AdaptView(Handle(kept)));
  ASSERT_NE(nullptr, CWidgetAdapter::AdaptView(Handle(child)));
}

} // namespace
} // namespace Tessel::GUI
