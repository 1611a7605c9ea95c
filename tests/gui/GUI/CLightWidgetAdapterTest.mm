#include "gui/GUI/CLightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI/CCursor.h"
#include "gui/GUI/CCustomWidget.h"
#include "gui/GUI/CIsolationWidget.h"
#include "gui/GUI/IKeyEvent.h"
#include "gui/GUI/IMouseWheelEvent.h"
#include "gui/cocoa/CWindow.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingWidget.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Calls = std::vector<std::string>;

std::string At(const IPositionEvent& event)
{
  const C2DPoint p = event.GetPosition();
  return " " + std::to_string(p.x) + "," + std::to_string(p.y);
}

// What a light widget's own targets receive, positions included.
class CRecorder : public IMouseTarget, public IKeyboardTarget
{
public:
  void OnLeftButtonDown(const IMouseEvent& e) override { Add("down" + At(e)); }
  void OnLeftButtonUp(const IMouseEvent& e) override { Add("up" + At(e)); }
  void OnLeftClick(const IMouseEvent& e) override { Add("click" + At(e)); }
  void OnLeftDoubleClick(const IMouseEvent& e) override { Add("double" + At(e)); }
  void OnRightButtonDown(const IMouseEvent& e) override { Add("right down" + At(e)); }
  void OnRightButtonUp(const IMouseEvent& e) override { Add("right up" + At(e)); }
  void OnRightClick(const IMouseEvent& e) override { Add("right click" + At(e)); }
  void OnRightDoubleClick(const IMouseEvent& e) override { Add("right double" + At(e)); }
  void OnMouseEnter(const IMouseEvent& e) override { Add("enter" + At(e)); }
  void OnMouseMove(const IMouseEvent& e) override { Add("move" + At(e)); }
  void OnMouseHover(const IMouseEvent& e) override { Add("hover" + At(e)); }
  void OnMouseLeave(const IMouseEvent& e) override
  {
    Add(dynamic_cast<const CLightWidgetAdapter::CLeaveEvent*>(&e) != nullptr ? "leave" : "leave" + At(e));
  }
  void OnMouseDrag(const IMouseEvent& e) override { Add("drag" + At(e)); }
  void OnMouseWheel(const IMouseWheelEvent& e) override { Add("wheel " + std::to_string(e.GetDelta())); }
  void OnKeyDown(const IKeyEvent&) override { Add("key down"); }
  void OnKeyUp(const IKeyEvent&) override { Add("key up"); }
  void OnKeyEvent(const IKeyEvent&) override { Add("key"); }
  bool AcceptsKeyEvent(const IKeyEvent&) override { return true; }
  void OnFocusGained(const IEvent&) override { Add("focus gained"); }
  void OnFocusLost(const IEvent&) override { Add("focus lost"); }

  Calls Take() { return std::move(m_calls); }

private:
  void Add(std::string call) { m_calls.push_back(std::move(call)); }

  Calls m_calls;
};

// A filled light widget that records what its targets receive.
class CLight : public Testing::CTestLightWidget
{
public:
  CLight(const C2DRectangle& rectangle, CRGBColor color) : CTestLightWidget(rectangle, color) {}

  IMouseTarget& GetUserMouseTarget() override { return recorder; }
  IKeyboardTarget& GetUserKeyboardTarget() override { return recorder; }

  CRecorder recorder;
};

class CTestWindow : public CWindow
{
public:
  bool CreateInParentWindow(NativeWindowHandle parent) override { return CreateWindow(parent); }
};

TEST(LightWidgetHitTest, StrictEdgesTopmostFirstAndDisabledWidgetsPassTheMouseOn)
{
  Testing::CRecordingWidget host(100, 100);
  Testing::CTestLightWidget root(C2DRectangle(0, 0, 100, 100));
  root.SetHost(&host, nullptr);
  auto* a = new Testing::CTestLightWidget(C2DRectangle(10, 10, 30, 30));
  auto* b = new Testing::CTestLightWidget(C2DRectangle(20, 20, 30, 30));
  auto* off = new Testing::CTestLightWidget(C2DRectangle(60, 10, 30, 30));
  auto* inner = new Testing::CTestLightWidget(C2DRectangle(5, 5, 10, 10));
  auto* hidden = new Testing::CTestLightWidget(C2DRectangle(60, 60, 30, 30));
  root.AddChild(a, true);
  root.AddChild(b, true);
  root.AddChild(off, true);
  off->AddChild(inner, true);
  off->SetEnabled(false);
  root.AddChild(hidden, true);
  hidden->SetVisible(false);

  struct SCase
  {
    C2DPoint point;
    ILightWidget* expected;
  };
  const SCase cases[] = {
    {C2DPoint(15, 15), a},       {C2DPoint(25, 25), b},    // b lies above a
    {C2DPoint(10, 15), &root},   {C2DPoint(15, 10), &root}, // left and top edges
    {C2DPoint(40, 15), &root},   {C2DPoint(45, 45), b},     // a's right edge; inside b
    {C2DPoint(50, 45), &root},   {C2DPoint(45, 50), &root}, // b's right and bottom edges
    {C2DPoint(62, 12), &root},   {C2DPoint(70, 20), inner}, // disabled, its enabled child
    {C2DPoint(70, 70), &root},                              // hidden
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(c.expected, CLightWidgetAdapter::FindLightWidgetAt(&root, c.point));
  }
  root.SetHitTestEnabled(false);
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(&root, C2DPoint(5, 5)));
  EXPECT_EQ(a, CLightWidgetAdapter::FindLightWidgetAt(&root, C2DPoint(15, 15)));
  root.SetVisible(false);
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(&root, C2DPoint(15, 15)));
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(nullptr, C2DPoint()));
}

// A window holding an adapter over a small tree, driven by Cocoa events
// sent through the window:
//   root 200 x 120, white, not hit-testable (empty space);
//   a (20, 20, 60, 40) red, b (80, 20, 60, 40) green (touching a's right
//   edge), c (20, 70, 60, 40) blue at alpha 0.5, d (100, 70, 60, 40)
//   yellow and buffered, e (150, 10, 40, 40) disabled magenta.
class CLightWidgetAdapterTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped())
      return;
    auto* root = new CLight(C2DRectangle(0, 0, 200, 120), CRGBColor(255, 255, 255));
    root->SetHitTestEnabled(false);
    a = Add(*root, C2DRectangle(20, 20, 60, 40), CRGBColor(255, 0, 0));
    b = Add(*root, C2DRectangle(80, 20, 60, 40), CRGBColor(0, 255, 0));
    c = Add(*root, C2DRectangle(20, 70, 60, 40), CRGBColor(0, 0, 255));
    c->SetAlpha(0.5f);
    d = Add(*root, C2DRectangle(100, 70, 60, 40), CRGBColor(255, 255, 0));
    d->SetBuffered(true);
    e = Add(*root, C2DRectangle(150, 10, 40, 40), CRGBColor(255, 0, 255));
    e->SetEnabled(false);
    this->root = root;
    adapter = std::make_unique<CLightWidgetAdapter>(root, true);
    const NSRect frame = [NSWindow frameRectForContentRect:NSMakeRect(0, 0, 200, 120) styleMask:3];
    window.SetSize(C2DSize(int(frame.size.width), int(frame.size.height)));
    ASSERT_TRUE(window.CreateInParentWindow(nullptr));
    ASSERT_TRUE(adapter->CreateInWidget(*window.GetContentWidget()));
    native = reinterpret_cast<NSWindow*>(window.GetNativeWindowHandle());
    ASSERT_TRUE(Show(native));
  }

  void TearDown() override
  {
    adapter.reset();
    CGUITest::TearDown();
  }

  static CLight* Add(CLight& parent, const C2DRectangle& rectangle, CRGBColor color)
  {
    auto* child = new CLight(rectangle, color);
    parent.AddChild(child, true);
    return child;
  }

  // The window point of a toolkit point of the adapter's view.
  NSPoint Point(int x, int y) const { return NSMakePoint(x, 119 - y); }

  void Send(NSEventType type, int x, int y, NSInteger clicks = 1)
  {
    SendMouse(native, type, Point(x, y), 0, clicks);
  }

  NSView* View() { return reinterpret_cast<NSView*>(adapter->GetNativeView()); }

  CTestWindow window;
  std::unique_ptr<CLightWidgetAdapter> adapter;
  NSWindow* native = nil;
  CLight* root = nullptr;
  CLight* a = nullptr;
  CLight* b = nullptr;
  CLight* c = nullptr;
  CLight* d = nullptr;
  CLight* e = nullptr;
};

TEST_F(CLightWidgetAdapterTest, TheAdapterTakesTheRootsSizeAndEnabledFlag)
{
  EXPECT_EQ(C2DSize(200, 120), adapter->GetSize());
  EXPECT_EQ(C2DSize(200, 120), window.GetClientSize());
  EXPECT_EQ(adapter.get(), root->GetHost());
  root->SetEnabled(false);
  EXPECT_FALSE(adapter->IsEnabled());
  root->SetEnabled(true);
  EXPECT_TRUE(adapter->IsEnabled());

  // Both ways: the view's size reaches the root, the root's the view.
  adapter->SetSize(C2DSize(150, 100));
  EXPECT_EQ(C2DSize(150, 100), root->GetSize());
  root->SetSize(C2DSize(180, 110));
  EXPECT_EQ(C2DSize(180, 110), adapter->GetSize());
  adapter->SetEnabled(false);
  EXPECT_FALSE(root->IsEnabled());
}

TEST_F(CLightWidgetAdapterTest, PressDragOffAndBackReleaseThenEmptySpace)
{
  Send(NSLeftMouseDown, 40, 40);
  EXPECT_EQ(a, adapter->GetInputManager().GetCapture());
  Send(NSLeftMouseDragged, 45, 40);
  Send(NSLeftMouseDragged, 10, 40);
  Send(NSLeftMouseDragged, 50, 45);
  Send(NSLeftMouseUp, 50, 45);
  EXPECT_EQ((Calls{"down 20,20", "focus gained", "enter 25,20", "drag 25,20", "drag -10,20", "leave -10,20",
                   "enter 30,25", "drag 30,25", "up 30,25", "click 30,25"}),
            a->recorder.Take());
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetCapture());

  // A release outside after a press inside still clicks the captured widget.
  Send(NSLeftMouseDown, 40, 40);
  Send(NSLeftMouseUp, 5, 5);
  Calls calls = a->recorder.Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ("click -15,-15", calls.back());

  // Empty space takes no capture; a drag from there reaches nobody.
  Testing::CFakeEvent empty;
  adapter->GetMouseTarget().OnLeftButtonDown(empty);
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetCapture());
  adapter->GetMouseTarget().OnMouseDrag(empty);
  EXPECT_TRUE(a->recorder.Take().empty());
  EXPECT_TRUE(root->recorder.Take().empty());
}

TEST_F(CLightWidgetAdapterTest, TwoButtonsKeepTheCaptureUntilBothAreUp)
{
  Send(NSLeftMouseDown, 40, 40);
  Send(NSRightMouseDown, 100, 40);
  Send(NSLeftMouseUp, 100, 40);
  EXPECT_EQ(a, adapter->GetInputManager().GetCapture());
  Send(NSRightMouseUp, 100, 40);
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetCapture());
  // The second press gives the focus to a again.
  EXPECT_EQ((Calls{"down 20,20", "focus gained", "right down 80,20", "focus gained", "up 80,20", "click 80,20", "right up 80,20",
                   "right click 80,20"}),
            a->recorder.Take());
  EXPECT_TRUE(b->recorder.Take().empty());
}

TEST_F(CLightWidgetAdapterTest, EdgesDisabledWidgetsAndDoubleClicks)
{
  // The shared edge of a and b belongs to neither: the view lets it pass.
  Send(NSLeftMouseDown, 80, 40);
  Send(NSLeftMouseUp, 80, 40);
  EXPECT_TRUE(a->recorder.Take().empty());
  EXPECT_TRUE(b->recorder.Take().empty());
  // The disabled e passes the click to what lies below: nothing here.
  Send(NSLeftMouseDown, 160, 20);
  Send(NSLeftMouseUp, 160, 20);
  EXPECT_TRUE(e->recorder.Take().empty());
  e->SetPosition(C2DPoint(60, 30));  // now over a
  Send(NSLeftMouseDown, 70, 40);
  Send(NSLeftMouseUp, 70, 40);
  EXPECT_TRUE(e->recorder.Take().empty());
  EXPECT_EQ((Calls{"down 50,20", "focus gained", "up 50,20", "click 50,20"}), a->recorder.Take());

  Send(NSLeftMouseDown, 100, 30, 1);
  Send(NSLeftMouseUp, 100, 30, 1);
  Send(NSLeftMouseDown, 100, 30, 2);
  Send(NSLeftMouseUp, 100, 30, 2);
  Calls calls = b->recorder.Take();
  EXPECT_EQ((Calls{"down 20,10", "focus gained", "up 20,10", "click 20,10", "up 20,10", "double 20,10"}), calls);
}

TEST_F(CLightWidgetAdapterTest, FromAToBALeaveWithoutPositionThenAnEnterAndTheCursorFollows)
{
  std::unique_ptr<CCursor> hand(CCursor::CreateSystemCursor(1));
  a->SetCursor(hand.get());
  Send(NSMouseMoved, 5, 5);
  Send(NSMouseMoved, 40, 40);
  Send(NSMouseMoved, 42, 40);
  EXPECT_EQ((Calls{"enter 20,20", "move 20,20", "move 22,20"}), a->recorder.Take());
  ASSERT_EQ(a, adapter->GetHover());
  ASSERT_NE(nullptr, adapter->GetCursor());
  EXPECT_EQ(a->GetCursor(), adapter->GetCursor());
  EXPECT_EQ(reinterpret_cast<NSCursor*>(hand->GetNativeCursor()), [NSCursor currentCursor]);

  Send(NSMouseMoved, 100, 40);
  EXPECT_EQ((Calls{"leave"}), a->recorder.Take());
  EXPECT_EQ((Calls{"enter 20,20"}), b->recorder.Take());
  EXPECT_EQ(b, adapter->GetHover());
  // b shows the arrow every light widget starts with.
  ASSERT_NE(nullptr, b->GetCursor());
  EXPECT_EQ(b->GetCursor(), adapter->GetCursor());
  Send(NSMouseMoved, 101, 40);
  EXPECT_EQ((Calls{"move 21,20"}), b->recorder.Take());

  Send(NSMouseMoved, 5, 5);
  // Leaving the view: the event unchanged, in the view's coordinates.
  EXPECT_EQ((Calls{"leave 5,5"}), b->recorder.Take());
  EXPECT_EQ(nullptr, adapter->GetHover());
  EXPECT_EQ(nullptr, adapter->GetCursor());
}

TEST_F(CLightWidgetAdapterTest, WheelAndKeysGoToTheFocusWhichGoesWithTheView)
{
  Testing::CFakeEvent key;
  EXPECT_FALSE(adapter->GetKeyboardTarget().AcceptsKeyEvent(key));
  Send(NSLeftMouseDown, 40, 40);
  Send(NSLeftMouseUp, 40, 40);
  EXPECT_EQ(a, adapter->GetInputManager().GetFocus());
  EXPECT_TRUE(adapter->HasFocus());
  a->recorder.Take();

  // Over b, the wheel still goes to a.
  [View() scrollWheel:ScrollWheelEvent(native, Point(100, 40), -3)];
  EXPECT_EQ((Calls{"wheel -3"}), a->recorder.Take());
  EXPECT_TRUE(b->recorder.Take().empty());
  EXPECT_TRUE(adapter->GetKeyboardTarget().AcceptsKeyEvent(key));

  // Focus moved within the tree while the view has it: lost, then gained.
  adapter->GetInputManager().SetFocus(b);
  EXPECT_EQ((Calls{"focus lost"}), a->recorder.Take());
  EXPECT_EQ((Calls{"focus gained"}), b->recorder.Take());

  [native makeFirstResponder:nil];
  EXPECT_FALSE(adapter->HasFocus());
  EXPECT_EQ((Calls{"focus lost"}), b->recorder.Take());
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetFocus());
  EXPECT_FALSE(adapter->GetKeyboardTarget().AcceptsKeyEvent(key));
}

TEST_F(CLightWidgetAdapterTest, WidgetsThatLeaveTheTreeAreForgotten)
{
  Send(NSLeftMouseDown, 40, 40);
  Send(NSMouseMoved, 100, 40);
  ASSERT_EQ(a, adapter->GetInputManager().GetCapture());
  ASSERT_EQ(a, adapter->GetInputManager().GetFocus());
  root->RemoveChild(a);
  delete a;
  a = nullptr;
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetCapture());
  EXPECT_EQ(nullptr, adapter->GetInputManager().GetFocus());
  Send(NSLeftMouseUp, 40, 40);
  Send(NSMouseMoved, 110, 40);
  Send(NSMouseMoved, 5, 5);

  // A root the adapter does not own is left without host.
  CLight loose(C2DRectangle(0, 0, 10, 10), CRGBColor(0, 0, 0));
  {
    CLightWidgetAdapter other(&loose, false);
    EXPECT_EQ(&other, loose.GetHost());
  }
  EXPECT_EQ(nullptr, loose.GetHost());
}

TEST_F(CLightWidgetAdapterTest, TheSnapshotShowsEveryFillAndTheBlend)
{
  NSBitmapImageRep* picture = Picture(View());
  ASSERT_NE(nil, picture);
  EXPECT_TRUE(WritePNG(picture, std::string(::testing::TempDir()) + "/tessel_light_widget_adapter.png"));
  struct SCase
  {
    const char* name;
    int x, y;
    std::uint32_t color;
  };
  const SCase cases[] = {
    {"root", 5, 5, 0xFFFFFF},       {"a", 21, 21, 0xFF0000},  {"a corner", 79, 59, 0xFF0000},
    {"b", 81, 21, 0x00FF00},        {"d", 130, 90, 0xFFFF00}, {"d corner", 159, 109, 0xFFFF00},
    {"e", 170, 30, 0xFF00FF},       {"below a", 50, 60, 0xFFFFFF},
  };
  for (const SCase& s : cases)
  {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.color, Pixel(picture, s.x, s.y));
  }
  // Blue at one half over white.
  const std::uint32_t blend = Pixel(picture, 50, 90);
  EXPECT_NEAR(0x80, int(blend >> 16), 1);
  EXPECT_NEAR(0x80, int((blend >> 8) & 0xFF), 1);
  EXPECT_EQ(0xFFu, blend & 0xFF);
  [picture release];
}

TEST_F(CLightWidgetAdapterTest, AnIsolationWidgetMadeHiddenAtTheOriginOfAForeignView)
{
  NSWindow* foreign = MakeWindow(NSMakeSize(100, 80));
  NSView* hostView = SetContent(foreign, NSMakeSize(100, 80));
  CIsolationWidget isolation;
  isolation.SetPosition(C2DPoint(0, 0));
  isolation.SetVisible(false);
  isolation.SetSize(C2DSize(60, 40));
  ASSERT_TRUE(isolation.CreateInNativeView(reinterpret_cast<NativeViewHandle>(hostView)));
  NSView* view = reinterpret_cast<NSView*>(isolation.GetNativeView());
  EXPECT_EQ(hostView, [view superview]);
  EXPECT_TRUE([view isHidden]);
  EXPECT_FALSE(isolation.IsShown());
  EXPECT_EQ(C2DPoint(0, 0), isolation.GetPosition());
  EXPECT_EQ(NSMakeRect(0, 40, 60, 40).origin.y, [view frame].origin.y);
  EXPECT_EQ(C2DSize(60, 40), isolation.GetSize());

  // Inside a widget too, and a custom widget draws its derived graphics.
  CIsolationWidget inner;
  EXPECT_TRUE(inner.CreateInWidget(isolation));
  EXPECT_EQ(view, [reinterpret_cast<NSView*>(inner.GetNativeView()) superview]);
}

class CFilledCustomWidget : public CCustomWidget
{
public:
  CFilledCustomWidget() : CCustomWidget(true) { graphics.color = CRGBColor(0, 128, 255); }
  Graphics::I2DGraphics* GetGraphics() override { return &graphics; }

  Testing::CTestGraphics graphics;
};

TEST_F(CLightWidgetAdapterTest, ACustomWidgetDrawsItsGraphicsInAPlainView)
{
  CFilledCustomWidget custom;
  custom.SetPosition(C2DPoint(10, 10));
  custom.SetSize(C2DSize(30, 20));
  ASSERT_TRUE(custom.CreateInWidget(*adapter));
  NSView* view = reinterpret_cast<NSView*>(custom.GetNativeView());
  EXPECT_EQ(View(), [view superview]);
  NSBitmapImageRep* picture = Picture(view);
  EXPECT_EQ(0x0080FFu, Pixel(picture, 0, 0));
  EXPECT_EQ(0x0080FFu, Pixel(picture, 29, 19));
  [picture release];
}

} // namespace
} // namespace Tessel::GUI
