#include "gui/cocoa/CWindow.h"

#include <gtest/gtest.h>
#include <objc/message.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Core/TIArgCommand.h"
#include "gui/GUI/IEvent.h"
#include "gui/GUI/NativeObjectFunctions.h"
#include "gui/cocoa/CWidget.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "tests/gui/GUI/CRecordingWidget.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

// A plain view that fills itself with one colour.
@interface TesselWindowTestFillView : NSView
{
@public
  NSColor* fill;
}
@end

@implementation TesselWindowTestFillView
- (void)drawRect:(NSRect)rect
{
  [fill set];
  NSRectFill(rect);
}
- (void)dealloc
{
  [fill release];
  [super dealloc];
}
@end

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Tessel::Testing::CFunctionCommand;

NativeWindowHandle Handle(NSWindow* window)
{
  return reinterpret_cast<NativeWindowHandle>(window);
}

NSWindow* Native(IWindow& window)
{
  return reinterpret_cast<NSWindow*>(window.GetNativeWindowHandle());
}

// What the windows' Cocoa superclass saw: it stands in for NSWindow's own
// handling of keys and for its deallocation.
struct SSuperclassRecord
{
  int keyDowns = 0;
  int deallocs = 0;
};
SSuperclassRecord g_superclass;

void RecordKeyDown(id, SEL, id)
{
  ++g_superclass.keyDowns;
}

void RecordDealloc(id self, SEL selector)
{
  ++g_superclass.deallocs;
  objc_super super = {self, [NSWindow class]};
  OSXRuntime::FromImplementation<void (*)(id, SEL)>(objc_msg_lookup_super(&super, selector))(self, selector);
}

Class RecordingWindowClass()
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("TestRecordingWindow"));
  return OSXRuntime::GetOrBuildClass(name, [NSWindow class], [](Class nativeClass) {
    OSXRuntime::AddMethod(nativeClass, "keyDown:", OSXRuntime::ToImplementation(&RecordKeyDown), "v@:@");
    OSXRuntime::AddMethod(nativeClass, "dealloc", OSXRuntime::ToImplementation(&RecordDealloc), "v@:");
  });
}

enum class EKind
{
  window,
  panel,
  // A titled, closable window over the recording superclass.
  recording,
};

// A window of one kind that remembers the parent it was created in.
class CTestWindow : public CWindow
{
public:
  explicit CTestWindow(EKind kind = EKind::recording) : m_kind(kind) {}

  bool CreateInParentWindow(NativeWindowHandle parent) override
  {
    parentSeen = parent;
    switch (m_kind)
    {
      case EKind::window:
        return CreateWindow(parent);
      case EKind::panel:
        return CreatePanel(parent);
      default:
        return CreateNativeWindow(parent, reinterpret_cast<NativeClassHandle>(RecordingWindowClass()), "CTestWindow",
                                  3);
    }
  }

  NativeWindowHandle parentSeen = nullptr;

private:
  EKind m_kind;
};

// Counts an event's notifications while it lives.
class CWindowCounter
{
public:
  explicit CWindowCounter(Core::IEventProvider& event, std::function<void()> also = {})
    : m_event(event), m_command([=] {
        ++count;
        if (also)
          also();
      })
  {
    m_event.AddListener(m_command);
  }
  ~CWindowCounter() { m_event.RemoveListener(&m_command); }

  int count = 0;

private:
  Core::IEventProvider& m_event;
  CFunctionCommand m_command;
};

// A widget double over a real view that fills itself; it reports its
// deletion, and its size changes fire its size-changed event.
class CViewWidget : public Tessel::Testing::CRecordingWidget
{
public:
  CViewWidget(int width, int height, NSColor* color, int* deletions = nullptr)
    : CRecordingWidget(width, height), m_deletions(deletions)
  {
    m_view = [[TesselWindowTestFillView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
    m_view->fill = [color retain];
  }
  ~CViewWidget() override
  {
    [m_view release];
    if (m_deletions != nullptr)
      ++*m_deletions;
  }

  NativeViewHandle GetNativeView() override { return reinterpret_cast<NativeViewHandle>(m_view); }
  NativeWindowHandle GetNativeWindow() override { return Handle([m_view window]); }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
  void SetSize(const C2DSize& value) override
  {
    CRecordingWidget::SetSize(value);
    [m_view setFrameSize:NSMakeSize(value.width, value.height)];
    sizeChanged.Notify();
  }

  Core::CEventProvider sizeChanged;

private:
  TesselWindowTestFillView* m_view;
  int* m_deletions;
};

class CWindowTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    g_superclass = SSuperclassRecord();
  }

  // A window at (100, 100) whose frame has that content size.
  static void Place(CWindow& window, NSSize content, unsigned style = 3)
  {
    const NSRect frame = [NSWindow frameRectForContentRect:NSMakeRect(0, 0, content.width, content.height)
                                                 styleMask:style];
    window.SetPosition(C2DPoint(100, 100));
    window.SetSize(C2DSize(int(frame.size.width), int(frame.size.height)));
  }

  static NSEvent* Key(NSWindow* window, NSString* characters)
  {
    return KeyEvent(window, NSKeyDown, characters, characters);
  }
};

TEST_F(CWindowTest, APanelHasNoZoomMiniaturizeOrParentAndAtLeastItsParentsLevel)
{
  NSWindow* parent = MakeWindow(NSMakeSize(200, 100));
  [parent setLevel:NSFloatingWindowLevel];

  CTestWindow panel(EKind::panel);
  Place(panel, NSMakeSize(120, 80), 17);
  CTestWindow host(EKind::window);
  ASSERT_TRUE(host.CreateInParentWindow(Handle(parent)));
  ASSERT_TRUE(panel.CreateInWindow(host));
  NSWindow* native = Native(panel);
  ASSERT_NE(nil, native);
  EXPECT_TRUE([native isKindOfClass:[NSPanel class]]);
  EXPECT_EQ(17u, [native styleMask]);
  EXPECT_EQ(nil, [native parentWindow]);
  EXPECT_GE([native level], [Native(host) level]);
  for (NSWindowButton button : {NSWindowZoomButton, NSWindowMiniaturizeButton})
  {
    SCOPED_TRACE(button);
    NSButton* shown = [native standardWindowButton:button];
    EXPECT_TRUE(shown == nil || [shown isHidden]);
  }
  EXPECT_TRUE(OSXRuntime::GetPointerVariable(native, "m_GUIWindowBaseMember") != nullptr);

  // The plain kind keeps its parent and takes at least its level too.
  EXPECT_EQ(3u, [Native(host) styleMask]);
  EXPECT_EQ(parent, [Native(host) parentWindow]);
  EXPECT_GE([Native(host) level], [parent level]);
}

TEST_F(CWindowTest, EscapeClosesOnlyWithCloseOnEscapeAndOtherKeysReachTheSuperclass)
{
  struct SCase
  {
    const char* name;
    bool closeOnEscape;
    NSString* key;
    bool closes;
  };
  const SCase cases[] = {
    {"escape with the flag", true, @"\e", true},
    {"escape without the flag", false, @"\e", false},
    {"another key with the flag", true, @"a", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    g_superclass = SSuperclassRecord();
    CTestWindow window;
    Place(window, NSMakeSize(100, 60));
    window.SetCloseOnEscape(c.closeOnEscape);
    ASSERT_TRUE(window.CreateInParentWindow(nullptr));
    CWindowCounter destroyed(window.GetDestroyedEvent());
    NSWindow* native = Native(window);
    [native sendEvent:Key(native, c.key)];
    EXPECT_EQ(c.closes, !window.HasNativeWindow());
    EXPECT_EQ(c.closes ? 1 : 0, destroyed.count);
    EXPECT_EQ(c.closes ? 0 : 1, g_superclass.keyDowns);
  }
}

TEST_F(CWindowTest, ClosingDuringRunModalEndsItAndTheWindowIsReleased)
{
  // An application-modal loop: the display in turn with the other tests.
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CTestWindow window;
  Place(window, NSMakeSize(100, 60));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  CWindowCounter destroyed(window.GetDestroyedEvent());
  // Closes the window once its modal loop runs.
  bool closedInLoop = false;
  const Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
    if (closedInLoop || [NSApp modalWindow] != Native(window))
      return;
    closedInLoop = true;
    window.Close();
  });

  window.RunModal();
  EXPECT_TRUE(closedInLoop);
  EXPECT_FALSE(window.HasNativeWindow());
  EXPECT_EQ(1, destroyed.count);
  EXPECT_TRUE(RunUntil([] { return g_superclass.deallocs == 1; }));
  EXPECT_EQ(1, destroyed.count);

  // Without a native window the loop is not entered.
  window.RunModal();
}

TEST_F(CWindowTest, AWindowFreedInsideCloseOrLaterEndsWithoutWindowAndDestroyedFiresOnce)
{
  for (const bool heldByPool : {false, true})
  {
    SCOPED_TRACE(heldByPool ? "held by a pool" : "freed inside close");
    g_superclass = SSuperclassRecord();
    CTestWindow window;
    Place(window, NSMakeSize(100, 60));
    ASSERT_TRUE(window.CreateInParentWindow(nullptr));
    CWindowCounter destroyed(window.GetDestroyedEvent());
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    if (heldByPool)
      [[Native(window) retain] autorelease];
    window.Close();
    EXPECT_FALSE(window.HasNativeWindow());
    EXPECT_EQ(1, destroyed.count);
    [pool release];
    EXPECT_TRUE(RunUntil([] { return g_superclass.deallocs == 1; }));
    EXPECT_EQ(1, destroyed.count);
    // The object may make a window again.
    EXPECT_TRUE(window.CreateInParentWindow(nullptr));
    window.Close();
    EXPECT_EQ(2, destroyed.count);
  }
}

// A window whose opening is refused; it keeps the refused native window.
class CRefusingWindow : public CTestWindow
{
public:
  using CTestWindow::CTestWindow;
  ~CRefusingWindow() override { [refused release]; }

  NSWindow* refused = nil;

protected:
  bool OnNativeOpen(const IWindowCreateEvent&) override
  {
    refused = [Native(*this) retain];
    return false;
  }
};

TEST_F(CWindowTest, ARefusedOpeningLeavesNoWindowAliveOfAnyKind)
{
  for (EKind kind : {EKind::window, EKind::panel, EKind::recording})
  {
    SCOPED_TRACE(int(kind));
    CRefusingWindow window(kind);
    Place(window, NSMakeSize(100, 60));
    CWindowCounter destroyed(window.GetDestroyedEvent());
    EXPECT_FALSE(window.CreateInParentWindow(nullptr));
    EXPECT_FALSE(window.HasNativeWindow());
    EXPECT_EQ(1, destroyed.count);
    ASSERT_NE(nil, window.refused);
    // Only the test's own reference is left (NSPanel is not released when
    // closed by default).
    EXPECT_TRUE(RunUntil([&] { return [window.refused retainCount] == 1; }));
  }
}

TEST_F(CWindowTest, ChildWindowsOutliveTheirParentWithoutPointingAtIt)
{
  enum class EEnd
  {
    closed,
    destroyed,
    // Freed by its last release, neither closed nor its object destroyed.
    released,
  };
  for (EEnd end : {EEnd::closed, EEnd::destroyed, EEnd::released})
  {
    SCOPED_TRACE(int(end));
    g_superclass = SSuperclassRecord();
    auto parent = std::make_unique<CTestWindow>();
    Place(*parent, NSMakeSize(200, 100));
    ASSERT_TRUE(parent->CreateInParentWindow(nullptr));
    CTestWindow child(EKind::window);
    Place(child, NSMakeSize(100, 60));
    ASSERT_TRUE(child.CreateInWindow(*parent));
    ASSERT_EQ([Native(child) parentWindow], Native(*parent));

    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    if (end == EEnd::closed)
      parent->Close();
    else if (end == EEnd::destroyed)
      parent.reset();
    else
      [Native(*parent) release];
    [pool release];
    ASSERT_TRUE(RunUntil([] { return g_superclass.deallocs == 1; }));
    EXPECT_EQ(nil, [Native(child) parentWindow]);
    // Closing the child no longer reaches the freed parent.
    child.Close();
    EXPECT_FALSE(child.HasNativeWindow());
  }
}

TEST_F(CWindowTest, ASecondOwnedContentWidgetDeletesTheFirstAndTheWindowTakesItsSize)
{
  CTestWindow window;
  Place(window, NSMakeSize(100, 60));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  int deletions = 0;
  auto* first = new CViewWidget(120, 70, [NSColor redColor], &deletions);
  window.SetContentWidget(first, true);
  EXPECT_EQ(first, window.GetContentWidget());
  EXPECT_EQ(C2DSize(120, 70), window.GetClientSize());

  auto* second = new CViewWidget(90, 40, [NSColor blueColor], &deletions);
  window.SetContentWidget(second, true);
  EXPECT_EQ(1, deletions);
  EXPECT_EQ(second, window.GetContentWidget());
  EXPECT_EQ(C2DSize(90, 40), window.GetClientSize());

  // The window follows its content widget's size.
  second->SetSize(C2DSize(100, 60));
  EXPECT_EQ(C2DSize(100, 60), window.GetClientSize());

  // Not owned: left alone when replaced.
  CViewWidget third(50, 50, [NSColor greenColor], &deletions);
  window.SetContentWidget(&third, false);
  EXPECT_EQ(2, deletions);
  window.SetContentWidget(nullptr, false);
  EXPECT_EQ(2, deletions);
}

// A plain native widget that fills itself.
class CFillWidget : public CWidget
{
public:
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  Graphics::I2DGraphics* GetGraphics() override { return &graphics; }

  Tessel::Testing::CTestGraphics graphics;
};

TEST_F(CWindowTest, TheContentViewIsSeenAsAWidgetAndANativeWidgetMadeInTheWindowBecomesIt)
{
  CTestWindow window(EKind::window);
  EXPECT_EQ(nullptr, window.GetContentWidget());
  Place(window, NSMakeSize(100, 60));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  IWidget* adapter = window.GetContentWidget();
  ASSERT_NE(nullptr, adapter);
  EXPECT_EQ(reinterpret_cast<NativeViewHandle>([Native(window) contentView]), adapter->GetNativeView());

  auto widget = std::make_unique<CFillWidget>();
  widget->SetSize(C2DSize(70, 40));
  ASSERT_TRUE(widget->CreateInWindow(window));
  EXPECT_EQ(widget.get(), window.GetContentWidget());
  EXPECT_EQ(C2DSize(70, 40), window.GetClientSize());
  widget->SetSize(C2DSize(90, 50));
  EXPECT_EQ(C2DSize(90, 50), window.GetClientSize());
  // A content widget deleted before its window is forgotten by it.
  widget.reset();
  window.SetContentWidget(nullptr, false);
}

TEST_F(CWindowTest, AResizeFiresSizeChangedOnceWithTheNewSize)
{
  CTestWindow window;
  Place(window, NSMakeSize(100, 60));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  ASSERT_TRUE(Show(Native(window)));
  const C2DSize before = window.GetSize();
  C2DSize seen;
  CWindowCounter changed(window.GetSizeChangedEvent(), [&] { seen = window.GetSize(); });
  const C2DSize after(before.width + 40, before.height + 30);
  window.SetSize(after);
  EXPECT_EQ(1, changed.count);
  EXPECT_EQ(after, seen);
  // Whatever the display sends back about it changes nothing.
  bool served = false;
  CFunctionCommand mark([&] { served = true; });
  ASSERT_TRUE(window.GetThreadInvoker()->InvokeAsync(&mark, false));
  EXPECT_TRUE(RunUntil([&] { return served; }));
  EXPECT_EQ(1, changed.count);
  EXPECT_EQ(after, window.GetSize());
}

TEST_F(CWindowTest, BecomingAndResigningKeyFireFocusChanged)
{
  CTestWindow window(EKind::window);
  Place(window, NSMakeSize(100, 60));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  CWindowCounter focus(window.GetFocusChangedEvent());
  window.SetFocus(true);
  EXPECT_TRUE(RunUntil([&] { return window.HasFocus(); }));
  EXPECT_GE(focus.count, 1);
  CViewWidget outside(1, 1, [NSColor redColor]);
  EXPECT_FALSE(IsInKeyWindow(outside));
  CFillWidget inside;
  ASSERT_TRUE(inside.CreateInWidget(*window.GetContentWidget()));
  EXPECT_TRUE(IsInKeyWindow(inside));
  const int gained = focus.count;
  window.SetFocus(false);
  EXPECT_FALSE(window.HasFocus());
  EXPECT_EQ(gained + 1, focus.count);
}

TEST_F(CWindowTest, CreationInsideAWidgetALightWidgetOrAWindowMakesAChildOfTheRightWindow)
{
  NSWindow* holder = MakeWindow(NSMakeSize(200, 150));
  CViewWidget widget(200, 150, [NSColor whiteColor]);
  [holder setContentView:reinterpret_cast<NSView*>(widget.GetNativeView())];
  CTestWindow other(EKind::window);
  ASSERT_TRUE(other.CreateInParentWindow(nullptr));

  {
    CTestWindow window;
    ASSERT_TRUE(window.CreateInWidget(widget));
    EXPECT_EQ(Handle(holder), window.parentSeen);
    EXPECT_EQ(holder, [Native(window) parentWindow]);
    EXPECT_EQ(Handle(holder), window.GetNativeWindow());
  }
  {
    CTestWindow window;
    ASSERT_TRUE(window.CreateInWindow(other));
    EXPECT_EQ(other.GetNativeWindowHandle(), window.parentSeen);
    EXPECT_EQ(Native(other), [Native(window) parentWindow]);
  }
  {
    // The light widget's position in its host moves the window.
    Tessel::Testing::CTestLightWidget root(Core::C2DRectangle(10, 5, 100, 100));
    auto* child = new Tessel::Testing::CTestLightWidget(Core::C2DRectangle(20, 15, 30, 30));
    root.AddChild(child, true);
    CTestWindow window;
    window.SetPosition(C2DPoint(100, 100));
    EXPECT_FALSE(window.CreateInLightWidget(*child));
    EXPECT_FALSE(window.HasNativeWindow());
    root.SetHost(&widget, nullptr);
    ASSERT_TRUE(window.CreateInLightWidget(*child));
    EXPECT_EQ(holder, [Native(window) parentWindow]);
    EXPECT_EQ(C2DPoint(130, 120), window.GetPosition());
    root.SetHost(nullptr, nullptr);
  }
}

TEST_F(CWindowTest, AWindowWithAContentWidgetSnapshotsAsItsContentDrew)
{
  CTestWindow window(EKind::window);
  Place(window, NSMakeSize(80, 50));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  window.SetContentWidget(new CViewWidget(80, 50, [NSColor colorWithCalibratedRed:0 green:0.5 blue:1 alpha:1]), true);
  ASSERT_TRUE(Show(Native(window)));
  NSBitmapImageRep* picture = Picture([Native(window) contentView]);
  ASSERT_NE(nil, picture);
  EXPECT_EQ(80, [picture pixelsWide]);
  EXPECT_EQ(50, [picture pixelsHigh]);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{79, 0}, std::pair{0, 49}, std::pair{79, 49}, std::pair{40, 25}})
  {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    const std::uint32_t pixel = Pixel(picture, x, y);
    EXPECT_EQ(0u, pixel >> 16);
    EXPECT_NEAR(0x80, int((pixel >> 8) & 0xFF), 1);
    EXPECT_EQ(0xFFu, pixel & 0xFF);
  }
  EXPECT_TRUE(WritePNG(picture, std::string(::testing::TempDir()) + "/tessel_window_content.png"));
  [picture release];
}

TEST_F(CWindowTest, OpacityAndAlphaPreferTheToolkitWindow)
{
  CTestWindow window(EKind::window);
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  CWindowCounter alpha(window.GetAlphaChangedEvent());
  EXPECT_TRUE(WindowIgnoresOpacity(window.GetNativeWindowHandle()));
  SetWindowOpacity(window.GetNativeWindowHandle(), 0.5f);
  EXPECT_EQ(1, alpha.count);
  EXPECT_EQ(0.5f, window.GetAlpha());
  EXPECT_FALSE(WindowIgnoresOpacity(window.GetNativeWindowHandle()));

  NSWindow* plain = MakeWindow(NSMakeSize(10, 10));
  EXPECT_TRUE(WindowIgnoresOpacity(Handle(plain)));
  SetWindowOpacity(Handle(plain), 0.25f);
  EXPECT_FLOAT_EQ(0.25f, [plain alphaValue]);
  EXPECT_FALSE(WindowIgnoresOpacity(Handle(plain)));
  SetWindowOpacity(nullptr, 0.5f);
  EXPECT_FALSE(WindowIgnoresOpacity(nullptr));
}

TEST_F(CWindowTest, ScreenPositionsAndReparentingPreferTheWidgets)
{
  CTestWindow window(EKind::window);
  Place(window, NSMakeSize(200, 100));
  ASSERT_TRUE(window.CreateInParentWindow(nullptr));
  IWidget& content = *window.GetContentWidget();
  CFillWidget first;
  CFillWidget second;
  first.SetPosition(C2DPoint(10, 20));
  first.SetSize(C2DSize(50, 40));
  second.SetPosition(C2DPoint(100, 30));
  second.SetSize(C2DSize(60, 50));
  ASSERT_TRUE(first.CreateInWidget(content));
  ASSERT_TRUE(second.CreateInWidget(content));

  const NativeViewHandle view = first.GetNativeView();
  EXPECT_EQ(first.GetScreenPosition(), GetNativeViewScreenPosition(view));
  C2DPoint corner;
  WidgetPointToScreen(first, corner);
  EXPECT_EQ(first.GetScreenPosition(), corner);
  const NativeViewHandle plain = content.GetNativeView();
  EXPECT_EQ(OSXGUIUtils::GetViewScreenPosition(reinterpret_cast<id>(plain)), GetNativeViewScreenPosition(plain));
  EXPECT_EQ(C2DPoint(), GetNativeViewScreenPosition(nullptr));

  // Both views belong to widgets: the child widget moves, keeping its place.
  SetNativeViewParent(view, second.GetNativeView());
  EXPECT_EQ(&second, first.GetParent());
  EXPECT_EQ(C2DPoint(10, 20), first.GetPosition());
  SetNativeViewParent(view, plain);
  EXPECT_EQ(reinterpret_cast<NSView*>(plain), [reinterpret_cast<NSView*>(view) superview]);
  SetNativeViewParent(nullptr, plain);
}

TEST_F(CWindowTest, AToolkitWindowMadeChildOfAHostWindowsWrapperIsFoundAboveIt)
{
  namespace Host = Platform::Cocoa;
  Host::WindowRef back = Host::NewHostWindow(NSMakeRect(50, 50, 300, 200), "Session", Host::Rect{});
  Host::WindowRef front = Host::NewHostWindow(NSMakeRect(80, 80, 300, 200), "Plug-in", Host::Rect{-10, -20, 190, 280});
  NSWindow* wrapper = Host::CreateWindowWrapper(Host::GetWindowFromPort(Host::GetWindowPort(front)));
  ASSERT_NE(nil, wrapper);

  CTestWindow editor(EKind::window);
  Place(editor, NSMakeSize(100, 60));
  // Over the wrapper's content.
  C2DPoint over = OSXGUIUtils::GetWindowPosition(wrapper);
  over += C2DPoint(40, 60);
  editor.SetPosition(over);
  ASSERT_TRUE(editor.CreateInParentWindow(Handle(wrapper)));
  NSWindow* native = Native(editor);
  EXPECT_EQ(wrapper, [native parentWindow]);
  [native orderWindow:NSWindowAbove relativeTo:[wrapper windowNumber]];
  EXPECT_TRUE([native isVisible]);
  // Without a window manager neither GNUstep's window list nor a lookup at
  // a point reports the server's stacking: above is the child's place, at
  // no lower level than its parent, ordered in above it.
  EXPECT_GE([native level], [wrapper level]);

  // The host's own windows are still walked front to back by title.
  NSString* title = nil;
  ASSERT_EQ(Host::noErr, Host::CopyWindowTitleAsCFString(Host::FrontNonFloatingWindow(), &title));
  EXPECT_EQ(std::string("Plug-in"), [title UTF8String]);
  [title release];
  ASSERT_EQ(Host::noErr, Host::CopyWindowTitleAsCFString(
                           Host::GetNextWindowOfClass(front, Host::kDocumentWindowClass, true), &title));
  EXPECT_EQ(std::string("Session"), [title UTF8String]);
  [title release];

  editor.Close();
  [wrapper release];
  Host::DisposeWindow(front);
  Host::DisposeWindow(back);
}

// The platform events a widget tells its input listeners of, by type.
struct CEventTypes : Core::TIArgCommand<const IEvent&>
{
  void Execute(const IEvent& event) override
  {
    NSEvent* nsEvent = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNativeEvent().GetNSEvent()));
    if (nsEvent != nil)
      types.push_back([nsEvent type]);
  }
  std::vector<NSEventType> types;
};

// The window classes are made, and their windows used, before the content's
// tracking area is added.
TEST_F(CWindowTest, TheContentWidgetHearsThePointerEnterMoveAndExit)
{
  enum class EContent
  {
    adoptedContentView,
    adapterSetAsContent,
    widgetMadeInTheWindow,
  };
  for (EKind kind : {EKind::window, EKind::panel, EKind::recording})
    for (EContent how : {EContent::adoptedContentView, EContent::adapterSetAsContent, EContent::widgetMadeInTheWindow})
    {
      SCOPED_TRACE(static_cast<int>(kind));
      SCOPED_TRACE(static_cast<int>(how));
      CTestWindow window(kind);
      Place(window, NSMakeSize(100, 60));
      ASSERT_TRUE(window.CreateInParentWindow(nullptr));
      ASSERT_TRUE(Show(Native(window)));
      SendMouse(Native(window), NSMouseMoved, NSMakePoint(10, 10));
      IWidget* content = window.GetContentWidget();
      std::unique_ptr<CWidgetAdapter> adapter;
      std::unique_ptr<CFillWidget> made;
      if (how == EContent::adapterSetAsContent)
      {
        NSView* view = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 100, 60)];
        adapter = std::make_unique<CWidgetAdapter>(reinterpret_cast<NativeViewHandle>(view));
        window.SetContentWidget(adapter.get(), false);
        [view release];
        content = adapter.get();
      }
      else if (how == EContent::widgetMadeInTheWindow)
      {
        made = std::make_unique<CFillWidget>();
        made->SetSize(C2DSize(100, 60));
        ASSERT_TRUE(made->CreateInWindow(window));
        content = made.get();
      }
      ASSERT_EQ(content, window.GetContentWidget());
      CEventTypes events;
      content->GetEventProvider().AddListener(events);
      SendMouse(Native(window), NSMouseMoved, NSMakePoint(10, 10));
      SendMouse(Native(window), NSMouseMoved, NSMakePoint(20, 20));
      SendMouse(Native(window), NSMouseMoved, NSMakePoint(150, 150));
      // The move that enters is a move there too.
      EXPECT_EQ(std::vector<NSEventType>({NSMouseEntered, NSMouseMoved, NSMouseMoved, NSMouseExited}), events.types);
      content->GetEventProvider().RemoveListener(&events);
      window.SetContentWidget(nullptr, false);
      // Before the window frees its content view, which would take the
      // adapter with it.
      adapter.reset();
      made.reset();
      window.Close();
    }
}

// What the application's queue holds, taken in a queue-only run-loop mode
// (no timer or input source runs), less the window system's own notes (app-kit-defined:
// a region exposed, a window moved, the pointer gone). Those are left
// aside: GNUstep reads the X server's events at every look into the queue
// and queues a note as it comes, so an expose of a window shown moments
// before can arrive after a drain and land among the events a test posts.
std::vector<NSEvent*> DrainQueue()
{
  std::vector<NSEvent*> events;
  while (NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                             untilDate:[NSDate distantPast]
                                                inMode:@"TesselWindowTestQueue"
                                               dequeue:YES])
    if ([event type] != NSAppKitDefined)
      events.push_back(event);
  return events;
}

// A window of these tests must be the key window when it takes the keys:
// "RealFocus" in the name runs them on a display of their own, where no
// other program's window made key deactivates the application (which then
// resigns its key window and orders its panels out).
class CWindowRealFocusTest : public CWindowTest
{
};

// Keys waiting in the application's queue when the window takes them go to
// the window, whichever window they named (none: GNUstep read them while no
// window held the keys), in their order at the end of the queue; every
// other event keeps its place and its window.
// A window that is not the key window takes nothing.
TEST_F(CWindowRealFocusTest, TakenKeysNameTheKeyWindowAndOtherEventsStay)
{
  const auto post = [](NSEventType type, NSString* characters) {
    NSEvent* event = type == NSApplicationDefined
                       ? [NSEvent otherEventWithType:NSApplicationDefined
                                            location:NSZeroPoint
                                       modifierFlags:0
                                           timestamp:0
                                        windowNumber:0
                                             context:nil
                                             subtype:7
                                               data1:0
                                               data2:0]
                       : KeyEvent(nil, type, characters, characters);
    [NSApp postEvent:event atStart:NO];
  };
  DrainQueue();
  for (const bool key : {false, true})
  {
    SCOPED_TRACE(key ? "the key window" : "a window not key");
    CTestWindow window(EKind::panel);
    Place(window, NSMakeSize(100, 60), 17);
    ASSERT_TRUE(window.CreateInParentWindow(nullptr));
    NSWindow* native = Native(window);
    if (key)
    {
      ASSERT_TRUE(Show(native));
    }
    // What the window's showing queued.
    DrainQueue();
    post(NSKeyDown, @"2");
    post(NSApplicationDefined, nil);
    post(NSKeyUp, @"2");
    window.TakeQueuedKeys(std::numeric_limits<double>::infinity());
    const std::vector<NSEvent*> events = DrainQueue();
    ASSERT_EQ(3u, events.size());
    // Taken, the keys follow the other event.
    const NSInteger taken = key ? [native windowNumber] : 0;
    const std::size_t down = key ? 1 : 0, other = key ? 0 : 1;
    EXPECT_EQ(NSKeyDown, [events[down] type]);
    EXPECT_EQ(taken, [events[down] windowNumber]);
    EXPECT_TRUE([[events[down] characters] isEqualToString:@"2"]);
    EXPECT_EQ(NSApplicationDefined, [events[other] type]);
    EXPECT_EQ(0, [events[other] windowNumber]);
    EXPECT_EQ(NSKeyUp, [events[2] type]);
    EXPECT_EQ(taken, [events[2] windowNumber]);
    window.Close();
  }
}

// A window manager holds a click in its grab while the keys typed after it
// go on to the application: they reach the window of the click before the
// click itself. A window opened by that click (at 10 s) takes the key-downs
// a window passed over that were typed at or after it, each with its
// release, before the keys still queued; a key typed before the click
// stays the other window's.
TEST_F(CWindowRealFocusTest, KeysPassedOverAfterTheOpeningGestureGoToTheOpenedWindow)
{
  const auto key = [](NSWindow* window, NSEventType type, NSString* characters, double timestamp) {
    return [NSEvent keyEventWithType:type
                            location:NSZeroPoint
                       modifierFlags:0
                           timestamp:timestamp
                        windowNumber:[window windowNumber]
                             context:nil
                          characters:characters
         charactersIgnoringModifiers:characters
                           isARepeat:NO
                             keyCode:0];
  };
  CTestWindow editor(EKind::window);
  Place(editor, NSMakeSize(100, 60));
  ASSERT_TRUE(editor.CreateInParentWindow(nullptr));
  ASSERT_TRUE(Show(Native(editor)));
  // Those other tests left are let go.
  editor.TakeQueuedKeys(std::numeric_limits<double>::infinity());
  DrainQueue();
  // Passed over by the editor, which no control of takes keys.
  for (const auto& [characters, timestamp] : {std::pair{@"1", 9.5}, std::pair{@"2", 10.0}, std::pair{@"5", 10.2}})
    [Native(editor) sendEvent:key(Native(editor), NSKeyDown, characters, timestamp)];
  CTestWindow opened(EKind::panel);
  Place(opened, NSMakeSize(100, 60), 17);
  ASSERT_TRUE(opened.CreateInParentWindow(nullptr));
  NSWindow* native = Native(opened);
  ASSERT_TRUE(Show(native));
  DrainQueue();
  [NSApp postEvent:key(Native(editor), NSKeyUp, @"5", 10.3) atStart:NO];
  [NSApp postEvent:key(Native(editor), NSKeyDown, @"\r", 10.4) atStart:NO];
  opened.TakeQueuedKeys(10.0);
  std::vector<std::pair<NSEventType, std::string>> taken;
  for (NSEvent* event : DrainQueue())
  {
    EXPECT_EQ([native windowNumber], [event windowNumber]);
    taken.emplace_back([event type], [[event characters] UTF8String]);
  }
  const std::vector<std::pair<NSEventType, std::string>> expected{
    {NSKeyDown, "2"}, {NSKeyUp, "2"}, {NSKeyDown, "5"}, {NSKeyUp, "5"}, {NSKeyUp, "5"}, {NSKeyDown, "\r"}};
  EXPECT_EQ(expected, taken);
  // Taken once: a window opened next finds none passed over.
  opened.TakeQueuedKeys(0);
  EXPECT_TRUE(DrainQueue().empty());
  opened.Close();
  editor.Close();
}

} // namespace
} // namespace Tessel::GUI
