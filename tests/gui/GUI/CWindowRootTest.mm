#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "gui/GUI/CWindowRoot.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "tests/gui/GUI/CRecordingButton.h"
#include "tests/gui/GUI/CRecordingWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CRecordingButton;

NativeWindowHandle Handle(NSWindow* window)
{
  return reinterpret_cast<NativeWindowHandle>(window);
}

NSWindow* Native(IWindow& window)
{
  return reinterpret_cast<NSWindow*>(window.GetNativeWindowHandle());
}

// A window class with the link back to its toolkit window, as the platform
// half builds its window classes.
Class TestWindowClass()
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("TestRootWindow"));
  return OSXRuntime::GetOrBuildClass(name, [NSWindow class], [](Class nativeClass) {
    OSXRuntime::AddPointerVariable(nativeClass, "m_GUIWindowBaseMember", "^v");
  });
}

// A content widget double whose size changes fire its size-changed event,
// and which reports its deletion.
class CContentWidget : public Tessel::Testing::CRecordingWidget
{
public:
  CContentWidget() : CRecordingWidget(0, 0) {}
  ~CContentWidget() override
  {
    if (onDelete)
      onDelete();
  }

  void SetSize(const C2DSize& value) override
  {
    CRecordingWidget::SetSize(value);
    sizeChanged.Notify();
  }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }

  Core::CEventProvider sizeChanged;
  std::function<void()> onDelete;
};

// The platform half a test needs: a titled native window made on request,
// taking the stored title, position, size, alpha and visibility, and a
// content widget that the window follows.
class CTestWindow : public CWindowRoot
{
public:
  ~CTestWindow() override
  {
    if (NSWindow* window = Native(*this))
    {
      OSXGUIUtils::SetNativeWindow(window, nullptr);
      [window orderOut:nil];
      [window close];
      [window release];
      SetNativeWindowHandle(nullptr);
    }
  }

  void Create()
  {
    const C2DPoint position = GetPosition();
    const Core::CCharString title = GetTitle();
    NSWindow* window = [[TestWindowClass() alloc] initWithContentRect:NSMakeRect(0, 0, 200, 150)
                                                   styleMask:NSTitledWindowMask
                                                     backing:NSBackingStoreBuffered
                                                       defer:NO];
    [window setReleasedWhenClosed:NO];
    OSXGUIUtils::SetNativeWindow(window, this);
    SetNativeWindowHandle(Handle(window));
    SetTitle(title);
    OSXGUIUtils::SetWindowAlpha(window, GetAlpha());
    SetPosition(position);
    if (IsVisible())
      BringToFront();
  }

  IWidget* GetContentWidget() override { return GetContentWidgetHolder().GetObject(); }
  void SetContentWidget(IWidget* widget, bool owned) override
  {
    if (IWidget* old = GetContentWidget())
      old->GetSizeChangedEvent().RemoveListener(&GetFitCommand());
    GetContentWidgetHolder().Set(widget, owned ? 1 : 0);
    if (widget != nullptr)
      widget->GetSizeChangedEvent().AddListener(GetFitCommand());
  }
  System::ITimerProvider* GetTimerProvider() override { return nullptr; }
  System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }

private:
  void CallNativeDefault(INativeEvent&) override {}
};

class CWindowRootTest : public CGUITest
{
};

// Counts an event's notifications while it lives.
class CWindowRootCounter
{
public:
  explicit CWindowRootCounter(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(m_command); }
  ~CWindowRootCounter() { m_event.RemoveListener(&m_command); }
  int Take() { return std::exchange(m_count, 0); }

private:
  Core::IEventProvider& m_event;
  int m_count = 0;
  CFunctionCommand m_command{[this] { ++m_count; }};
};

TEST_F(CWindowRootTest, AWindowConfiguredBeforeItExistsKeepsItsStoredValues)
{
  CTestWindow window;
  CWindowRootCounter visible(window.GetVisibleChangedEvent());
  window.SetPosition(C2DPoint(120, 80));
  window.MoveBy(C2DPoint(5, -5));
  window.SetSize(C2DSize(300, 200));
  window.SetVisible(false);
  window.SetTitle("Stereo phaser");
  window.SetEnabled(false);
  // Relays without a window do nothing.
  window.BringToFront();
  window.SetFocus(true);
  window.ShowOnTop();
  window.Close();

  EXPECT_FALSE(window.HasNativeWindow());
  EXPECT_EQ(window.GetPosition(), C2DPoint(125, 75));
  EXPECT_EQ(window.GetSize(), C2DSize()) << "no window, no size";
  EXPECT_EQ(window.GetClientSize(), C2DSize());
  EXPECT_EQ(window.GetNativeSize(), C2DSize());
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FALSE(window.IsShown());
  EXPECT_FALSE(window.HasFocus());
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_STREQ(window.GetTitle(), "Stereo phaser");
  EXPECT_EQ(window.GetNativeWindow(), nullptr);
  EXPECT_EQ(visible.Take(), 1);

  // The platform half takes the stored values.
  window.Create();
  EXPECT_EQ(window.GetPosition(), C2DPoint(125, 75));
  EXPECT_STREQ([[Native(window) title] UTF8String], "Stereo phaser");
  EXPECT_FALSE(window.IsShown());
  EXPECT_EQ(window.FromNativeWindow(window.GetNativeWindowHandle()), &window);
  EXPECT_EQ(CWindowRoot::FromNativeWindow(nullptr), nullptr);
}

TEST_F(CWindowRootTest, AlphaIsClampedAndEventsFireOnlyOnRealChanges)
{
  CTestWindow window;
  window.Create();
  CWindowRootCounter alpha(window.GetAlphaChangedEvent());
  CWindowRootCounter enabled(window.GetEnabledChangedEvent());
  CWindowRootCounter visible(window.GetVisibleChangedEvent());
  struct SCase
  {
    float given;
    float stored;
    int events;
  };
  const SCase cases[] = {{1.0f, 1.0f, 0}, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, {1.7f, 1.0f, 1},
                         {2.0f, 1.0f, 0}, {-0.2f, 0.0f, 1}, {-3.0f, 0.0f, 0}, {0.25f, 0.25f, 1}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.given);
    window.SetAlpha(c.given);
    EXPECT_EQ(window.GetAlpha(), c.stored);
    EXPECT_NEAR([Native(window) alphaValue], c.stored, 1e-6);
    EXPECT_EQ(window.IsTransparent(), c.stored != 1.0f);
    EXPECT_EQ(alpha.Take(), c.events);
  }
  window.SetEnabled(true);
  window.SetVisible(true);
  EXPECT_EQ(enabled.Take() + visible.Take(), 0);
  window.SetEnabled(false);
  EXPECT_EQ(enabled.Take(), 1);
}

TEST_F(CWindowRootTest, VisibilityAndFocusFollowTheNativeWindow)
{
  CTestWindow window;
  window.Create();
  ASSERT_TRUE(RunUntil([&] { return window.IsShown() && window.HasFocus(); }));

  window.SetVisible(false);
  EXPECT_FALSE([Native(window) isVisible]);
  EXPECT_FALSE(window.IsShown());
  window.SetVisible(true);
  EXPECT_TRUE(window.IsShown());

  window.SetFocus(false);
  EXPECT_FALSE(window.HasFocus());
  window.SetFocus(true);
  EXPECT_TRUE(RunUntil([&] { return window.HasFocus(); }));
}

TEST_F(CWindowRootTest, SetSizeKeepsTheTopLeftCorner)
{
  CTestWindow window;
  window.SetPosition(C2DPoint(100, 60));
  window.Create();
  const C2DPoint corner = window.GetPosition();
  ASSERT_EQ(corner, C2DPoint(100, 60));

  const C2DSize sizes[] = {C2DSize(320, 240), C2DSize(150, 90), C2DSize(151, 91)};
  for (const C2DSize& size : sizes)
  {
    SCOPED_TRACE(size.width);
    window.SetSize(size);
    EXPECT_EQ(window.GetSize(), size);
    EXPECT_EQ(window.GetPosition(), corner);
  }
  window.MoveBy(C2DPoint(7, 9));
  EXPECT_EQ(window.GetPosition(), C2DPoint(107, 69));
}

TEST_F(CWindowRootTest, TheWindowFollowsItsContentWidget)
{
  CTestWindow window;
  window.Create();
  auto* content = new CContentWidget;
  bool deleted = false;
  content->onDelete = [&] { deleted = true; };
  window.SetContentWidget(content, true);

  // Content the size of the content area: nothing moves.
  const C2DSize frame = window.GetSize();
  const C2DSize client = window.GetClientSize();
  content->SetSize(client);
  EXPECT_EQ(window.GetSize(), frame);

  content->SetSize(C2DSize(client.width + 10, client.height + 20));
  EXPECT_EQ(window.GetSize(), C2DSize(frame.width + 10, frame.height + 20));
  EXPECT_EQ(window.GetClientSize(), C2DSize(client.width + 10, client.height + 20));
  const Core::C2DRectangle rect = window.GetClientRectangle();
  EXPECT_EQ(C2DPoint(rect.x, rect.y), C2DPoint());
  EXPECT_EQ(C2DSize(rect.width, rect.height), window.GetClientSize());

  content->SetSize(C2DSize(client.width - 30, client.height - 40));
  EXPECT_EQ(window.GetSize(), C2DSize(frame.width - 30, frame.height - 40));
  EXPECT_FALSE(deleted);
}

TEST_F(CWindowRootTest, TheTitleMakesARoundTrip)
{
  CTestWindow window;
  window.Create();
  const char* titles[] = {"Quorvane's Stereo Phaser", "Phas\xC3\xA9 \xE2\x80\x94 2", ""};
  for (const char* title : titles)
  {
    SCOPED_TRACE(title);
    window.SetTitle(title);
    EXPECT_STREQ([[Native(window) title] UTF8String], title);
    EXPECT_STREQ(window.GetTitle(), title);
  }
  window.SetTitle("Before");
  window.SetTitle(nullptr);
  EXPECT_STREQ(window.GetTitle(), "");
  EXPECT_EQ([[Native(window) title] length], 0u);

  // The native title is read back into the stored one.
  [Native(window) setTitle:@"Changed natively"];
  EXPECT_STREQ(window.GetTitle(), "Changed natively");
}

TEST_F(CWindowRootTest, ShowOnTopRaisesAboveAnOrdinaryWindow)
{
  NSWindow* ordinary = MakeWindow(NSMakeSize(100, 100));
  ASSERT_TRUE(Show(ordinary));
  CTestWindow window;
  window.SetVisible(false);
  window.Create();

  window.ShowOnTop();
  EXPECT_EQ([ordinary level], NSNormalWindowLevel);
  EXPECT_GT([Native(window) level], [ordinary level]);
  EXPECT_TRUE(RunUntil([&] { return window.IsShown() && window.HasFocus(); }));
}

TEST_F(CWindowRootTest, CloseDetachesAChildWindowFromItsParent)
{
  NSWindow* parent = MakeWindow(NSMakeSize(300, 300));
  ASSERT_TRUE(Show(parent));
  CTestWindow window;
  window.Create();
  [parent addChildWindow:Native(window) ordered:NSWindowAbove];
  ASSERT_EQ(window.GetNativeWindow(), Handle(parent));

  window.Close();
  EXPECT_FALSE([[parent childWindows] containsObject:Native(window)]);
  EXPECT_EQ(window.GetNativeWindow(), nullptr);
  EXPECT_FALSE(window.IsShown());
  EXPECT_TRUE([parent isVisible]);
}

TEST_F(CWindowRootTest, DestructionFiresDeletedFirstAndReleasesWhatItHolds)
{
  CRecordingButton a;
  CRecordingButton b;
  auto* owned = new CContentWidget;
  bool ownedDeleted = false;
  owned->onDelete = [&] { ownedDeleted = true; };
  CContentWidget borrowed;
  CTestWindow* root = nullptr;
  bool deletedFired = false;
  bool heldAtDeleted = false;
  CFunctionCommand onDeleted([&] {
    deletedFired = true;
    heldAtDeleted = !ownedDeleted && root->GetDefaultButtonManager().GetDefaultButton() == &b;
  });
  {
    auto window = std::make_unique<CTestWindow>();
    root = window.get();
    window->Create();
    window->GetDeletedEvent().AddListener(onDeleted);
    window->GetDefaultButtonManager().SetDefaultButton(&a);
    window->GetDefaultButtonManager().SetDefaultButton(&b);
    window->SetContentWidget(&borrowed, false);
    window->SetContentWidget(owned, true);
  }
  EXPECT_TRUE(deletedFired);
  EXPECT_TRUE(heldAtDeleted) << "deleted fired after the window let go of what it holds";
  EXPECT_TRUE(ownedDeleted);

  // No command of the window is left on any button or widget (the address
  // sanitizer reports one that is).
  a.defaults.clear();
  b.defaults.clear();
  a.focusChanged.Notify();
  b.focusChanged.Notify();
  borrowed.SetSize(C2DSize(10, 10));
  EXPECT_TRUE(a.defaults.empty());
  EXPECT_TRUE(b.defaults.empty());
}

} // namespace
} // namespace Tessel::GUI
