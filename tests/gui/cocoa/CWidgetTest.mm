#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CColorDrawer.h"
#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"
#include "gui/GUI/CWindowRoot.h"
#include "gui/cocoa/CWidget.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

// A red content view that counts the events that reach it.
@interface CWidgetTestContentView : NSView
{
@public
  int mouseDowns;
  int keyDowns;
  int flagsChanges;
}
@end

@implementation CWidgetTestContentView
- (void)drawRect:(NSRect)rect
{
  (void)rect;
  [[NSColor colorWithDeviceRed:1 green:0 blue:0 alpha:1] set];
  NSRectFill([self bounds]);
}
- (void)mouseDown:(NSEvent*)event
{
  (void)event;
  ++mouseDowns;
}
- (void)keyDown:(NSEvent*)event
{
  (void)event;
  ++keyDowns;
}
- (void)flagsChanged:(NSEvent*)event
{
  (void)event;
  ++flagsChanges;
}
@end

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Calls = std::vector<std::string>;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kColour = 0x2080C0;

// Records what reaches it; accepts keys while told to.
class CRecorder : public IMouseTarget, public IKeyboardTarget, public IWidgetEventsTarget
{
public:
  void OnLeftButtonDown(const IMouseEvent& e) override
  {
    calls.push_back("down");
    pressedAt = e.GetPosition();
  }
  void OnLeftButtonUp(const IMouseEvent&) override
  {
    calls.push_back("up");
    Run(onRelease);
  }
  void OnLeftClick(const IMouseEvent&) override { calls.push_back("click"); }
  void OnLeftDoubleClick(const IMouseEvent& e) override
  {
    calls.push_back("double");
    doubleClickedAt = e.GetPosition();
  }
  void OnRightButtonDown(const IMouseEvent& e) override
  {
    calls.push_back("right down");
    pressedAt = e.GetPosition();
  }
  void OnRightButtonUp(const IMouseEvent&) override { calls.push_back("right up"); }
  void OnRightClick(const IMouseEvent&) override { calls.push_back("right click"); }
  void OnRightDoubleClick(const IMouseEvent& e) override
  {
    calls.push_back("right double");
    doubleClickedAt = e.GetPosition();
  }
  void OnMouseEnter(const IMouseEvent& e) override { Position("enter", e); }
  void OnMouseMove(const IMouseEvent& e) override { Position("move", e); }
  void OnMouseHover(const IMouseEvent&) override { calls.push_back("hover"); }
  void OnMouseLeave(const IMouseEvent&) override { calls.push_back("leave"); }
  void OnMouseDrag(const IMouseEvent&) override { calls.push_back("drag"); }
  void OnMouseWheel(const IMouseWheelEvent& e) override { calls.push_back("wheel " + std::to_string(e.GetDelta())); }
  void OnKeyDown(const IKeyEvent& e) override
  {
    calls.push_back("key down " + std::to_string(e.GetKeyCode()));
    Run(onKeyDown);
  }
  void OnKeyUp(const IKeyEvent& e) override { calls.push_back("key up " + std::to_string(e.GetKeyCode())); }
  void OnKeyEvent(const IKeyEvent&) override { calls.push_back("key event"); }
  bool AcceptsKeyEvent(const IKeyEvent&) override { return acceptKeys; }
  void OnFocusGained(const IEvent&) override { calls.push_back("focus gained"); }
  void OnFocusLost(const IEvent&) override { calls.push_back("focus lost"); }
  void OnSizeChanged(const ISizeEvent& e) override
  {
    calls.push_back("size " + std::to_string(e.GetSize().width) + "x" + std::to_string(e.GetSize().height));
  }
  void OnPositionChanged(const IPositionEvent&) override { calls.push_back("position"); }
  void OnEnableChanged(const IEnableEvent& e) override
  {
    calls.push_back(e.IsEnabled() ? "enabled" : "disabled");
  }
  void OnWidgetEvent(const IEvent&) override { calls.push_back("widget event"); }
  bool OnOpen(const IWindowCreateEvent& e) override
  {
    const C2DRectangle r = e.GetRect();
    calls.push_back("open " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                    std::to_string(r.height));
    return acceptOpen;
  }
  void OnDestroy(const IEvent&) override { calls.push_back("destroy"); }
  void OnMovedToWindow(const IEvent&) override { calls.push_back("moved to window"); }

  Calls Take()
  {
    Calls taken;
    taken.swap(calls);
    return taken;
  }

  Calls calls;
  bool acceptKeys = true;
  bool acceptOpen = true;
  // Where the last press and the last double click were.
  C2DPoint pressedAt;
  C2DPoint doubleClickedAt;
  // Run once, after the call is recorded; they may delete the recorder.
  std::function<void()> onRelease;
  std::function<void()> onKeyDown;

private:
  static void Run(std::function<void()>& hook)
  {
    if (const std::function<void()> taken = std::exchange(hook, nullptr))
      taken();
  }

  void Position(const char* name, const IMouseEvent& e)
  {
    const C2DPoint p = e.GetPosition();
    calls.push_back(std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
};

// Fills one rectangle of its area; transparent and hit only there when
// told so.
class CPartDrawer : public Graphics::C2DGraphicsBase
{
public:
  CPartDrawer(const C2DRectangle& part, bool transparent) : m_part(part), m_transparent(transparent) {}
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
  {
    surface.SetFillColor(CRGBColor(0x20, 0x80, 0xC0));
    surface.FillRectangle(m_part);
  }
  bool HitTest(const C2DPoint& p) override
  {
    return p.x >= m_part.x && p.x < m_part.x + m_part.width && p.y >= m_part.y && p.y < m_part.y + m_part.height;
  }
  bool IsTransparent() override { return m_transparent; }

private:
  C2DRectangle m_part;
  bool m_transparent;
};

// A plain widget whose targets are a recorder unless told otherwise.
class CTestWidget : public CWidget
{
public:
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  Graphics::I2DGraphics* GetGraphics() override { return graphics; }
  IMouseTarget& GetMouseTarget() override { return ownTargets ? recorder : CWidget::GetMouseTarget(); }
  IKeyboardTarget& GetKeyboardTarget() override
  {
    return ownTargets ? static_cast<IKeyboardTarget&>(recorder) : CWidget::GetKeyboardTarget();
  }
  IWidgetEventsTarget& GetWidgetEventsTarget() override
  {
    return ownEvents ? static_cast<IWidgetEventsTarget&>(recorder) : CWidget::GetWidgetEventsTarget();
  }
  NSView* View() { return reinterpret_cast<NSView*>(GetNativeView()); }

  CRecorder recorder;
  bool ownTargets = true;
  bool ownEvents = false;
  Graphics::I2DGraphics* graphics = nullptr;
};

// A toolkit window over a native one, recording its content widget.
class CContentWindow : public CWindowRoot
{
public:
  explicit CContentWindow(NSWindow* window) { SetNativeWindowHandle(reinterpret_cast<NativeWindowHandle>(window)); }
  ~CContentWindow() override { SetNativeWindowHandle(nullptr); }
  IWidget* GetContentWidget() override { return content; }
  void SetContentWidget(IWidget* widget, bool isOwned) override
  {
    content = widget;
    owned = isOwned;
  }
  System::ITimerProvider* GetTimerProvider() override { return nullptr; }
  System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }

  IWidget* content = nullptr;
  bool owned = true;

private:
  void CallNativeDefault(INativeEvent&) override {}
};

// A 200 x 100 window with a red content view and a 50 x 30 widget at
// (10, 20) from the top-left: in window coordinates x 10 to 60, y 50 to 80.
class CWidgetTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(200, 100));
    m_content = [[CWidgetTestContentView alloc] initWithFrame:NSMakeRect(0, 0, 200, 100)];
    [m_window setContentView:m_content];
    [m_content release];
    m_widget = std::make_unique<CTestWidget>();
    m_widget->SetPosition(C2DPoint(10, 20));
    m_widget->SetSize(C2DSize(50, 30));
    ASSERT_TRUE(m_widget->CreateViewInNativeParent(Content()));
    ASSERT_TRUE(Show(m_window));
    // A click makes the view first responder: done once here.
    ASSERT_TRUE([m_window makeFirstResponder:m_widget->View()]);
    EXPECT_EQ((Calls{"focus gained"}), m_widget->recorder.Take());
  }

  void TearDown() override
  {
    m_widget.reset();
    CGUITest::TearDown();
  }

  NativeViewHandle Content() { return reinterpret_cast<NativeViewHandle>(m_content); }

  void Click(NSPoint location, NSInteger count, NSEventType down = NSLeftMouseDown, NSEventType up = NSLeftMouseUp)
  {
    SendMouse(m_window, down, location, 0, count);
    SendMouse(m_window, up, location, 0, count);
  }

  void Flags(NSUInteger flags) { [m_window sendEvent:KeyEvent(m_window, NSFlagsChanged, @"", @"", flags)]; }

  NSBitmapImageRep* Drawn() { return [Picture(m_content) autorelease]; }

  NSWindow* m_window = nil;
  CWidgetTestContentView* m_content = nil;
  std::unique_ptr<CTestWidget> m_widget;
};

TEST_F(CWidgetTest, ClicksBecomeButtonCallsWithClicksAndDoubleClicks)
{
  const NSPoint inside = NSMakePoint(20, 60);
  Click(inside, 1);
  Click(inside, 2);
  EXPECT_EQ((Calls{"down", "up", "click", "up", "double"}), m_widget->recorder.Take());
  // A third click sends only its release.
  Click(inside, 3);
  EXPECT_EQ((Calls{"up"}), m_widget->recorder.Take());

  Click(inside, 1, NSRightMouseDown, NSRightMouseUp);
  Click(inside, 2, NSRightMouseDown, NSRightMouseUp);
  EXPECT_EQ((Calls{"right down", "right up", "right click", "right up", "right double"}), m_widget->recorder.Take());

  SendMouse(m_window, NSLeftMouseDown, inside);
  SendMouse(m_window, NSLeftMouseDragged, NSMakePoint(25, 62));
  SendMouse(m_window, NSLeftMouseUp, NSMakePoint(25, 62));
  EXPECT_EQ((Calls{"down", "drag", "up", "click"}), m_widget->recorder.Take());
  EXPECT_EQ(0, m_content->mouseDowns);

  [m_widget->View() scrollWheel:ScrollWheelEvent(m_window, NSMakePoint(20, 60), -3)];
  EXPECT_EQ((Calls{"wheel -3"}), m_widget->recorder.Take());
}

// Cocoa hands the release to the view that took the press.
TEST_F(CWidgetTest, APressReleasedOutsideStillEndsInReleaseAndClick)
{
  SendMouse(m_window, NSLeftMouseDown, NSMakePoint(20, 60));
  SendMouse(m_window, NSLeftMouseUp, NSMakePoint(150, 10));
  EXPECT_EQ((Calls{"down", "up", "click"}), m_widget->recorder.Take());

  // A release the view never saw pressed sends no click.
  [m_widget->View() mouseUp:MouseEvent(m_window, NSLeftMouseUp, NSMakePoint(20, 60))];
  EXPECT_EQ((Calls{"up"}), m_widget->recorder.Take());
}

// A double click is where its second press was, though its release comes
// elsewhere: a window manager holding the press in its grab (openbox) lets
// the pointer move on before the release is delivered.
TEST_F(CWidgetTest, ADoubleClickIsWhereItsSecondPressWasWhereverItsReleaseIs)
{
  const struct
  {
    NSEventType down, up;
    Calls calls;
  } buttons[] = {
    {NSLeftMouseDown, NSLeftMouseUp, {"down", "up", "click", "up", "double"}},
    {NSRightMouseDown, NSRightMouseUp, {"right down", "right up", "right click", "right up", "right double"}},
  };
  for (const auto& button : buttons)
  {
    SCOPED_TRACE(button.calls.back());
    Click(NSMakePoint(20, 60), 1, button.down, button.up);
    const C2DPoint pressed = m_widget->recorder.pressedAt;
    SendMouse(m_window, button.down, NSMakePoint(21, 61), 0, 2);
    SendMouse(m_window, button.up, NSMakePoint(150, 10), 0, 2);
    EXPECT_EQ(button.calls, m_widget->recorder.Take());
    EXPECT_EQ(pressed.x + 1, m_widget->recorder.doubleClickedAt.x);
    EXPECT_EQ(pressed.y - 1, m_widget->recorder.doubleClickedAt.y);
  }
}

// A target may delete its widget while it handles an event (a pop-up menu
// whose loop outlives the window): the translation ends there.
TEST_F(CWidgetTest, ATargetThatDeletesItsWidgetIsNotReachedAgain)
{
  SendMouse(m_window, NSLeftMouseDown, NSMakePoint(20, 60));
  m_widget->recorder.onRelease = [this] { m_widget.reset(); };
  SendMouse(m_window, NSLeftMouseUp, NSMakePoint(20, 60));
  EXPECT_EQ(nullptr, m_widget);

  m_widget = std::make_unique<CTestWidget>();
  ASSERT_TRUE(m_widget->CreateViewInNativeParent(Content()));
  ASSERT_TRUE([m_window makeFirstResponder:m_widget->View()]);
  m_widget->recorder.onKeyDown = [this] { m_widget.reset(); };
  Flags(NSShiftKeyMask | NSAlternateKeyMask);
  EXPECT_EQ(nullptr, m_widget);
}

// Option then shift, each only when accepted; the superclass (which hands
// flags to the content view) gets every flags-changed event.
TEST_F(CWidgetTest, ModifierChangesBecomeKeysOptionFirst)
{
  Flags(NSShiftKeyMask | NSAlternateKeyMask);
  EXPECT_EQ((Calls{"key down 6", "key down 5"}), m_widget->recorder.Take());
  Flags(NSShiftKeyMask | NSAlternateKeyMask | NSCommandKeyMask | NSControlKeyMask);
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
  // The other Alt key (GNUstep's Command) keeps option down.
  Flags(NSShiftKeyMask | NSCommandKeyMask);
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
  Flags(NSShiftKeyMask);
  EXPECT_EQ((Calls{"key up 6"}), m_widget->recorder.Take());

  m_widget->recorder.acceptKeys = false;
  Flags(0);
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
  EXPECT_EQ(5, m_content->flagsChanges);

  // The refused release was still remembered: shift down again is a change.
  m_widget->recorder.acceptKeys = true;
  Flags(NSShiftKeyMask);
  EXPECT_EQ((Calls{"key down 5"}), m_widget->recorder.Take());
}

TEST_F(CWidgetTest, RefusedKeysAndKeysOfTheNativeTargetReachTheSuperclass)
{
  NSEvent* key = KeyEvent(m_window, NSKeyDown, @"a", @"a");
  const std::string code = std::to_string(OSXGUIUtils::GetKeyCode(key));

  [m_window sendEvent:key];
  [m_window sendEvent:KeyEvent(m_window, NSKeyUp, @"a", @"a")];
  EXPECT_EQ((Calls{"key down " + code, "key up " + code}), m_widget->recorder.Take());
  EXPECT_EQ(0, m_content->keyDowns);

  m_widget->recorder.acceptKeys = false;
  [m_window sendEvent:key];
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
  EXPECT_EQ(1, m_content->keyDowns);

  m_widget->ownTargets = false;
  [m_widget->View() keyDown:key];
  EXPECT_EQ(2, m_content->keyDowns);
}

// isOpaque answers from the widget's transparency: its alpha, its graphics
// or, without graphics, NSView's own answer.
TEST_F(CWidgetTest, OpacityFollowsAlphaAndGraphics)
{
  NSView* view = m_widget->View();
  EXPECT_FALSE([view isOpaque]);
  Graphics::CColorDrawer colour(CRGBColor(0x20, 0x80, 0xC0), true);
  m_widget->graphics = &colour;
  EXPECT_TRUE([view isOpaque]);
  EXPECT_FALSE(m_widget->IsTransparent());
  m_widget->SetAlpha(0.5f);
  EXPECT_FALSE([view isOpaque]);
  EXPECT_FLOAT_EQ(0.5f, [view alphaValue]);
  m_widget->SetAlpha(1.0f);
  m_widget->graphics = nullptr;

  m_widget->ownEvents = true;
  m_widget->SetEnabled(false);
  EXPECT_EQ((Calls{"disabled"}), m_widget->recorder.Take());
}

TEST_F(CWidgetTest, FirstResponderAndFirstMouseAnswers)
{
  NSView* view = m_widget->View();
  EXPECT_TRUE([view acceptsFirstMouse:nil]);
  EXPECT_TRUE([view acceptsFirstResponder]);
  EXPECT_TRUE([view resignFirstResponder]);
  EXPECT_TRUE([view becomeFirstResponder]);
  EXPECT_EQ((Calls{"focus lost", "focus gained"}), m_widget->recorder.Take());

  // With both native targets NSView decides: it refuses.
  m_widget->ownTargets = false;
  EXPECT_FALSE([view acceptsFirstResponder]);
  EXPECT_TRUE([view acceptsFirstMouse:nil]);
}

// A view that outlives its widget's link answers as its Cocoa class does.
TEST_F(CWidgetTest, AViewWithoutWidgetAnswersForItself)
{
  Graphics::CColorDrawer colour(CRGBColor(0x20, 0x80, 0xC0), true);
  m_widget->graphics = &colour;
  NSView* view = [m_widget->View() retain];
  EXPECT_TRUE([view isOpaque]);
  m_widget->Destroy();
  EXPECT_FALSE(m_widget->HasNativeView());
  // Leaving the window took the focus.
  EXPECT_EQ((Calls{"focus lost"}), m_widget->recorder.Take());
  EXPECT_FALSE([view isOpaque]);
  EXPECT_FALSE([view acceptsFirstMouse:nil]);
  [view viewDidMoveToWindow];
  [view drawRect:[view bounds]];
  [view release];
  m_widget->graphics = nullptr;
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
}

// Where the graphics are transparent the click goes to the view behind.
TEST_F(CWidgetTest, ClicksPassWhereTheGraphicsAreTransparent)
{
  NSView* view = m_widget->View();
  // No graphics, alpha 1, a non-opaque NSView: hit everywhere.
  EXPECT_TRUE(m_widget->IsTransparent());
  EXPECT_EQ(view, [m_content hitTest:NSMakePoint(59, 51)]);

  CPartDrawer left(C2DRectangle(0, 0, 25, 30), true);
  m_widget->graphics = &left;
  EXPECT_EQ(view, [m_content hitTest:NSMakePoint(15, 60)]);
  EXPECT_EQ(m_content, [m_content hitTest:NSMakePoint(50, 60)]);

  Click(NSMakePoint(50, 60), 1);
  EXPECT_EQ(Calls{}, m_widget->recorder.Take());
  EXPECT_EQ(1, m_content->mouseDowns);
  Click(NSMakePoint(15, 60), 1);
  EXPECT_EQ((Calls{"down", "up", "click"}), m_widget->recorder.Take());

  // Opaque graphics are hit everywhere; hit testing off, nowhere.
  CPartDrawer opaque(C2DRectangle(0, 0, 25, 30), false);
  m_widget->graphics = &opaque;
  EXPECT_EQ(view, [m_content hitTest:NSMakePoint(50, 60)]);
  m_widget->SetHitTestEnabled(false);
  EXPECT_EQ(m_content, [m_content hitTest:NSMakePoint(15, 60)]);
  m_widget->graphics = nullptr;
}

TEST_F(CWidgetTest, HoverEntersMovesAndLeavesOnce)
{
  int changes = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++changes; });
  m_widget->GetMouseOverChangedEvent().AddListener(&counter);

  SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 10));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(20, 60));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(30, 70));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(30, 70));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 10));
  SendMouse(m_window, NSMouseMoved, NSMakePoint(160, 10));
  // Entering is noticed at the move that crosses into the widget, which is
  // a move there too, then every move is one; positions from the widget's
  // top-left corner.
  Calls calls = m_widget->recorder.Take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ("enter", calls.front().substr(0, 5));
  EXPECT_EQ("move" + calls.front().substr(5), calls[1]);
  EXPECT_EQ("move 20,9", calls[calls.size() - 2]);
  EXPECT_EQ("leave", calls.back());
  EXPECT_EQ(2, changes);
  EXPECT_FALSE(m_widget->IsMouseOver());
  m_widget->GetMouseOverChangedEvent().RemoveListener(&counter);
}

// GNUstep joins queued moves into one: a pointer that comes from outside
// straight onto the widget in that one move is over it, where it is.
TEST_F(CWidgetTest, APointerArrivingInOneMoveIsOverTheWidget)
{
  SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 10));
  m_widget->recorder.Take();
  SendMouse(m_window, NSMouseMoved, NSMakePoint(30, 70));
  EXPECT_EQ((Calls{"enter 20,9", "move 20,9"}), m_widget->recorder.Take());
  EXPECT_TRUE(m_widget->IsMouseOver());
  SendMouse(m_window, NSMouseMoved, NSMakePoint(150, 10));
  EXPECT_EQ((Calls{"leave"}), m_widget->recorder.Take());
}

// What a drawer paints covers exactly the widget's rectangle, directly and
// through the back buffer; a transparent drawer leaves the parent showing.
TEST_F(CWidgetTest, SnapshotsShowTheGraphicsOverTheWidgetsRectangle)
{
  struct Case
  {
    bool transparent;
    int offscreenType;
  };
  for (const Case& c : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 2}})
  {
    SCOPED_TRACE(std::to_string(c.transparent) + " type " + std::to_string(c.offscreenType));
    Graphics::CColorDrawer colour(CRGBColor(0x20, 0x80, 0xC0), true);
    CPartDrawer left(C2DRectangle(0, 0, 25, 30), true);
    m_widget->graphics = c.transparent ? static_cast<Graphics::I2DGraphics*>(&left) : &colour;
    m_widget->SetOffscreenType(c.offscreenType);

    const std::string path = ::testing::TempDir() + "CWidgetTest.png";
    ASSERT_TRUE(WritePNG(Drawn(), path));
    NSBitmapImageRep* picture =
      [NSBitmapImageRep imageRepWithContentsOfFile:[NSString stringWithUTF8String:path.c_str()]];
    ASSERT_NE(nil, picture);
    const int right = c.transparent ? 34 : 59;
    for (int y : {20, 49})
    {
      EXPECT_EQ(kColour, Pixel(picture, 10, y));
      EXPECT_EQ(kColour, Pixel(picture, right, y));
      EXPECT_EQ(kRed, Pixel(picture, 9, y));
      EXPECT_EQ(kRed, Pixel(picture, c.transparent ? 35 : 60, y));
    }
    for (int x : {10, 59})
    {
      EXPECT_EQ(kRed, Pixel(picture, x, 19));
      EXPECT_EQ(kRed, Pixel(picture, x, 50));
    }
    m_widget->graphics = nullptr;
  }
}

// A flipped view is drawn without the flip: its own space is already
// top-down.
TEST_F(CWidgetTest, AFlippedViewDrawsTopDownToo)
{
  CTestWidget widget;
  CPartDrawer top(C2DRectangle(0, 0, 50, 10), true);
  widget.graphics = &top;
  widget.SetPosition(C2DPoint(100, 20));
  widget.SetSize(C2DSize(50, 30));
  const Class flipped = OSXGUIUtils::GetFlippedClass([NSView class]);
  ASSERT_TRUE(widget.CreateNativeView(Content(), reinterpret_cast<NativeClassHandle>(flipped), "CWidgetFlippedTest"));
  ASSERT_TRUE([widget.View() isFlipped]);
  for (int offscreenType : {1, 2})
  {
    SCOPED_TRACE(offscreenType);
    widget.SetOffscreenType(offscreenType);
    NSBitmapImageRep* picture = Drawn();
    EXPECT_EQ(kColour, Pixel(picture, 100, 20));
    EXPECT_EQ(kColour, Pixel(picture, 149, 29));
    EXPECT_EQ(kRed, Pixel(picture, 149, 30));
    EXPECT_EQ(kRed, Pixel(picture, 100, 49));
  }
  widget.Destroy();
}

TEST_F(CWidgetTest, TheBackBufferFollowsTheSizeAndTheOffscreenType)
{
  Graphics::CColorDrawer colour(CRGBColor(0x20, 0x80, 0xC0), true);
  m_widget->graphics = &colour;
  m_widget->SetOffscreenType(2);
  EXPECT_EQ(kColour, Pixel(Drawn(), 59, 49));
  ASSERT_TRUE(m_widget->HasBackBuffer());

  m_widget->SetSize(C2DSize(40, 20));
  NSBitmapImageRep* smaller = Drawn();
  EXPECT_EQ(kColour, Pixel(smaller, 49, 39));
  EXPECT_EQ(kRed, Pixel(smaller, 50, 39));
  EXPECT_EQ(kRed, Pixel(smaller, 49, 40));
  ASSERT_TRUE(m_widget->HasBackBuffer());
  EXPECT_EQ(C2DSize(40, 20), m_widget->GetBackBuffer()->GetSize());

  // 0 x 10 draws nothing and leaves no buffer.
  m_widget->SetSize(C2DSize(0, 10));
  NSBitmapImageRep* empty = Drawn();
  EXPECT_EQ(kRed, Pixel(empty, 10, 20));
  EXPECT_EQ(nullptr, m_widget->GetBackBuffer());
  EXPECT_FALSE(m_widget->HasBackBuffer());

  m_widget->SetSize(C2DSize(50, 30));
  Drawn();
  EXPECT_TRUE(m_widget->HasBackBuffer());
  m_widget->SetOffscreenType(1);
  EXPECT_FALSE(m_widget->HasBackBuffer());
  EXPECT_EQ(kColour, Pixel(Drawn(), 59, 49));
  EXPECT_FALSE(m_widget->HasBackBuffer());
  m_widget->graphics = nullptr;
}

// Inside a light widget the view goes into the tree's host, at the
// widget's position made relative to the host.
TEST_F(CWidgetTest, CreatedInALightWidgetLandsInItsHost)
{
  IWidget* host = CWidgetAdapter::AdaptView(Content());
  ASSERT_NE(nullptr, host);
  Tessel::Testing::CTestLightWidget root(C2DRectangle(0, 0, 200, 100));
  Tessel::Testing::CTestLightWidget group(C2DRectangle(20, 10, 100, 50));
  Tessel::Testing::CTestLightWidget leaf(C2DRectangle(5, 6, 40, 30));
  root.AddChild(&group, false);
  group.AddChild(&leaf, false);

  CTestWidget widget;
  widget.SetPosition(C2DPoint(1, 2));
  widget.SetSize(C2DSize(10, 10));
  EXPECT_FALSE(widget.CreateInLightWidget(leaf));
  EXPECT_FALSE(widget.HasNativeView());

  root.SetHost(host, nullptr);
  ASSERT_TRUE(widget.CreateInLightWidget(leaf));
  EXPECT_EQ(m_content, [widget.View() superview]);
  EXPECT_EQ(C2DPoint(26, 18), widget.GetPosition());
  widget.Destroy();
  root.SetHost(nullptr, nullptr);
  group.RemoveChild(&leaf);
  root.RemoveChild(&group);
}

// In a window the view goes into its content view, and the widget becomes
// the window's content widget (not owned) whether or not a view was made.
TEST_F(CWidgetTest, CreatedInAWindowBecomesItsContentWidget)
{
  CContentWindow window(m_window);
  CTestWidget widget;
  ASSERT_TRUE(widget.CreateInWindow(window));
  EXPECT_EQ(m_content, [widget.View() superview]);
  EXPECT_EQ(&widget, window.content);
  EXPECT_FALSE(window.owned);

  CContentWindow none(nil);
  CTestWidget other;
  EXPECT_FALSE(other.CreateInWindow(none));
  EXPECT_EQ(&other, none.content);
  widget.Destroy();
}

// A side of 0 or below makes no buffer (a negative one was only ever
// meant as 0).
TEST(CWidgetBackBufferTest, NoBufferWithoutAWholeArea)
{
  CTestWidget widget;
  for (const C2DSize& size : {C2DSize(0, 10), C2DSize(-5, 10), C2DSize(10, -1)})
  {
    SCOPED_TRACE(size.width);
    widget.SetSize(size);
    EXPECT_EQ(nullptr, widget.GetBackBuffer());
  }
  widget.SetSize(C2DSize(3, 2));
  ASSERT_NE(nullptr, widget.GetBackBuffer());
  EXPECT_EQ(C2DSize(3, 2), widget.GetBackBuffer()->GetSize());
}

TEST_F(CWidgetTest, CreationOpensAndSizesAndDestructionTellsTheEventsTarget)
{
  CTestWidget widget;
  // Every widget starts with the arrow cursor.
  ASSERT_NE(nullptr, widget.GetCursor());
  EXPECT_EQ(reinterpret_cast<NativeCursorHandle>([NSCursor arrowCursor]), widget.GetCursor()->GetNativeCursor());
  widget.ownEvents = true;
  Graphics::CColorDrawer colour(CRGBColor(1, 2, 3), true);
  widget.graphics = &colour;
  widget.SetPosition(C2DPoint(5, 6));
  widget.SetSize(C2DSize(30, 20));
  EXPECT_EQ(C2DSize(30, 20), colour.GetSize());
  int sizeChanges = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++sizeChanges; });
  widget.GetSizeChangedEvent().AddListener(&counter);

  ASSERT_TRUE(widget.CreateViewInNativeParent(Content()));
  EXPECT_EQ((Calls{"enabled", "moved to window", "open 5,6 30x20", "size 30x20", "position"}),
            widget.recorder.Take());
  EXPECT_EQ(1, sizeChanges);
  EXPECT_EQ(C2DPoint(5, 6), widget.GetPosition());
  NSView* view = widget.View();
  EXPECT_TRUE(NSEqualRects(NSMakeRect(5, 74, 30, 20), [view frame]));
  EXPECT_EQ(m_content, [view superview]);

  // Graphics follow the view's size no more once it exists.
  widget.SetSize(C2DSize(40, 20));
  EXPECT_EQ(C2DSize(30, 20), colour.GetSize());
  widget.recorder.Take();

  widget.Destroy();
  EXPECT_FALSE(widget.HasNativeView());
  EXPECT_EQ((Calls{"moved to window", "destroy"}), widget.recorder.Take());

  // Refused: no view is left, and a parent that is no view gives none.
  widget.recorder.acceptOpen = false;
  EXPECT_FALSE(widget.CreateViewInNativeParent(Content()));
  EXPECT_FALSE(widget.HasNativeView());
  EXPECT_EQ(1u, [[m_content subviews] count]);
  EXPECT_FALSE(widget.CreateViewInNativeParent(nullptr));
  EXPECT_FALSE(widget.HasNativeView());
  widget.GetSizeChangedEvent().RemoveListener(&counter);
  widget.graphics = nullptr;
}

} // namespace
} // namespace Tessel::GUI
