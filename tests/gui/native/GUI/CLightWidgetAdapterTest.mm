#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gui/GUI/CCursor.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/CWindow.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
using Calls = std::vector<std::string>;

// Records what reaches a light widget's user targets, with positions.
class CRecorder : public IMouseTarget, public IKeyboardTarget
{
public:
  void OnLeftButtonDown(const IMouseEvent& e) override { Add("down", e); }
  void OnLeftButtonUp(const IMouseEvent& e) override { Add("up", e); }
  void OnLeftClick(const IMouseEvent& e) override { Add("click", e); }
  void OnLeftDoubleClick(const IMouseEvent& e) override { Add("double", e); }
  void OnRightButtonDown(const IMouseEvent& e) override { Add("right down", e); }
  void OnRightButtonUp(const IMouseEvent& e) override { Add("right up", e); }
  void OnRightClick(const IMouseEvent& e) override { Add("right click", e); }
  void OnRightDoubleClick(const IMouseEvent& e) override { Add("right double", e); }
  void OnMouseEnter(const IMouseEvent& e) override { Add("enter", e); }
  void OnMouseMove(const IMouseEvent& e) override { Add("move", e); }
  void OnMouseHover(const IMouseEvent& e) override { Add("hover", e); }
  void OnMouseLeave(const IMouseEvent& e) override { Add("leave", e); }
  void OnMouseDrag(const IMouseEvent& e) override { Add("drag", e); }
  void OnMouseWheel(const IMouseWheelEvent& e) override { calls.push_back("wheel " + std::to_string(e.GetDelta())); }
  void OnKeyDown(const IKeyEvent&) override { calls.push_back("key down"); }
  void OnKeyUp(const IKeyEvent&) override { calls.push_back("key up"); }
  void OnKeyEvent(const IKeyEvent&) override { calls.push_back("key event"); }
  bool AcceptsKeyEvent(const IKeyEvent&) override { return true; }
  void OnFocusGained(const IEvent&) override { calls.push_back("focus gained"); }
  void OnFocusLost(const IEvent&) override { calls.push_back("focus lost"); }

  Calls Take()
  {
    Calls taken;
    taken.swap(calls);
    return taken;
  }

  Calls calls;

private:
  void Add(const char* name, const IMouseEvent& e)
  {
    const C2DPoint p = e.GetPosition();
    calls.push_back(std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
};

// A light widget filled with one colour whose user targets record.
class CRecordingLight : public Tessel::Testing::CTestLightWidget
{
public:
  CRecordingLight(const C2DRectangle& rectangle, CRGBColor color) : CTestLightWidget(rectangle, color) {}
  IMouseTarget& GetUserMouseTarget() override { return recorder; }
  IKeyboardTarget& GetUserKeyboardTarget() override { return recorder; }

  CRecorder recorder;
};

class CTitledWindow : public CWindow
{
public:
  bool CreateInParentWindow(NativeWindowHandle parent) override { return CreateWindow(parent); }
};

// A mouse event of the routing's own tests, at a position in the host.
class CPointEvent : public Tessel::Testing::CFakeEvent
{
public:
  CPointEvent(int x, int y, bool anyButton = false) : m_position(x, y), m_anyButton(anyButton) {}
  C2DPoint GetPosition() const override { return m_position; }
  bool IsAnyButtonDown() const override { return m_anyButton; }

private:
  C2DPoint m_position;
  bool m_anyButton;
};

constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kRed = 0xC02010;
constexpr std::uint32_t kGreen = 0x20C040;
constexpr std::uint32_t kBlue = 0x3040C0;
constexpr std::uint32_t kYellow = 0xE0D020;
constexpr std::uint32_t kPurple = 0x902090;
constexpr std::uint32_t kCyan = 0x20B0B0;
constexpr std::uint32_t kWhite = 0xF0F0F0;

CRGBColor Color(std::uint32_t rgb)
{
  return CRGBColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
}

// A window whose content view holds, at its top-left corner, an adapter
// over a 200 x 100 grey root that is not hit itself (a 200 x 120 native
// window; in a toolkit window the adapter is the content view), with:
//   a (10, 10, 40 x 30) and b (50, 10, 40 x 30), side by side;
//   e (100, 10, 60 x 40) under c, a disabled widget of the same rectangle
//   whose child d (30, 20, 10 x 10) is enabled;
//   half (10, 60, 40 x 30) at alpha 0.5 and buffered (60, 60, 40 x 30).
// Toolkit point (x, y) is window point (x, H - 1 - y) for a content view H
// high.
//
// Each test runs in every kind of host window, events synthesized as Cocoa
// events sent through that window.
enum class EHost
{
  // A plain NSWindow whose content view is adopted as the parent.
  nativeWindow,
  // A toolkit window whose content the adapter becomes: the window takes
  // the adapter's size.
  toolkitWindow,
};

std::string HostName(const ::testing::TestParamInfo<EHost>& info)
{
  switch (info.param)
  {
    case EHost::nativeWindow:
      return "NativeWindow";
    case EHost::toolkitWindow:
      return "ToolkitWindow";
  }
  return "Unknown";
}

class CLightWidgetAdapterTest : public CGUITest, public ::testing::WithParamInterface<EHost>
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    root = std::make_unique<CRecordingLight>(C2DRectangle(0, 0, 200, 100), Color(kGrey));
    root->SetHitTestEnabled(false);
    a = Child(C2DRectangle(10, 10, 40, 30), kRed, *root);
    b = Child(C2DRectangle(50, 10, 40, 30), kGreen, *root);
    e = Child(C2DRectangle(100, 10, 60, 40), kYellow, *root);
    c = Child(C2DRectangle(100, 10, 60, 40), kBlue, *root);
    c->SetEnabled(false);
    d = Child(C2DRectangle(30, 20, 10, 10), kPurple, *c);
    half = Child(C2DRectangle(10, 60, 40, 30), kWhite, *root);
    half->SetAlpha(0.5f);
    buffered = Child(C2DRectangle(60, 60, 40, 30), kCyan, *root);
    buffered->SetBuffered(true);

    adapter = std::make_unique<CLightWidgetAdapter>(root.get(), false);
    switch (GetParam())
    {
      case EHost::nativeWindow:
      {
        m_window = MakeWindow(NSMakeSize(200, 120));
        m_content = SetContent(m_window, NSMakeSize(200, 120));
        IWidget* parent = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_content));
        ASSERT_NE(nullptr, parent);
        ASSERT_TRUE(adapter->CreateInWidget(*parent));
        break;
      }
      case EHost::toolkitWindow:
      {
        m_toolkitWindow = std::make_unique<CTitledWindow>();
        ASSERT_TRUE(m_toolkitWindow->CreateInParentWindow(nullptr));
        ASSERT_TRUE(adapter->CreateInWindow(*m_toolkitWindow));
        m_window = reinterpret_cast<NSWindow*>(m_toolkitWindow->GetNativeWindowHandle());
        m_content = [m_window contentView];
        ASSERT_EQ(View(), m_content);
        break;
      }
    }
    ASSERT_TRUE(Show(m_window));
  }

  void TearDown() override
  {
    adapter.reset();
    m_toolkitWindow.reset();
    for (auto* widget : {&half, &buffered, &d, &c, &e, &b, &a})
      widget->reset();
    root.reset();
    CGUITest::TearDown();
  }

  static std::unique_ptr<CRecordingLight> Child(const C2DRectangle& rectangle, std::uint32_t rgb, ILightWidget& parent)
  {
    auto child = std::make_unique<CRecordingLight>(rectangle, Color(rgb));
    parent.AddChild(child.get(), false);
    return child;
  }

  void Mouse(NSEventType type, int x, int y, NSInteger clicks = 1)
  {
    SendMouse(m_window, type, At(x, y), 0, clicks);
  }

  // The window point of a toolkit point of the content view.
  NSPoint At(int x, int y) { return NSMakePoint(x, NSHeight([m_content frame]) - 1 - y); }

  // Every recorder emptied.
  void Forget()
  {
    for (CRecordingLight* widget : {root.get(), a.get(), b.get(), c.get(), d.get(), e.get()})
      widget->recorder.Take();
  }

  // The pointer moved onto a and pressed there: a is hovered, captures the
  // mouse and has the focus. The first move may come as the tracking area's
  // enter alone.
  void PressOnA()
  {
    Mouse(NSMouseMoved, 20, 20);
    Mouse(NSMouseMoved, 22, 20);
    Mouse(NSLeftMouseDown, 20, 20);
    ASSERT_EQ(a.get(), adapter->GetHover());
    ASSERT_EQ(a.get(), Capture());
    ASSERT_EQ(a.get(), Focus());
  }

  NSView* View() { return reinterpret_cast<NSView*>(adapter->GetNativeView()); }
  ILightWidget* Capture() { return adapter->GetInputManager().GetCapture(); }
  ILightWidget* Focus() { return adapter->GetInputManager().GetFocus(); }

  std::unique_ptr<CTitledWindow> m_toolkitWindow;
  NSWindow* m_window = nil;
  NSView* m_content = nil;
  std::unique_ptr<CRecordingLight> root, a, b, c, d, e, half, buffered;
  std::unique_ptr<CLightWidgetAdapter> adapter;
};

TEST_P(CLightWidgetAdapterTest, TheAdapterFollowsItsRootAndDrawsThroughItsBackBuffer)
{
  EXPECT_EQ(2, adapter->GetOffscreenType());
  EXPECT_EQ(C2DSize(200, 100), adapter->GetSize());
  EXPECT_EQ(&root->GetRecursiveGraphics(), adapter->GetGraphics());
  EXPECT_EQ(static_cast<IWidget*>(adapter.get()), root->GetHost());

  root->SetSize(C2DSize(180, 90));
  EXPECT_EQ(C2DSize(180, 90), adapter->GetSize());
  EXPECT_EQ(180, [View() frame].size.width);
  if (m_toolkitWindow)
  {
    EXPECT_EQ(C2DSize(180, 90), m_toolkitWindow->GetClientSize());
  }
  adapter->SetSize(C2DSize(200, 100));
  EXPECT_EQ(C2DSize(200, 100), root->GetSize());

  root->SetEnabled(false);
  EXPECT_FALSE(adapter->IsEnabled());
  adapter->SetEnabled(true);
  EXPECT_TRUE(root->IsEnabled());

  // The adapter's own hit-test flag goes to the root, its cursor too.
  adapter->SetHitTestEnabled(false);
  EXPECT_FALSE(root->IsHitTestEnabled());
  EXPECT_FALSE(adapter->HitTestPoint(C2DPoint(20, 20)));
  adapter->SetHitTestEnabled(true);
  EXPECT_TRUE(adapter->HitTestPoint(C2DPoint(20, 20)));
  const std::unique_ptr<CCursor> hand(CCursor::CreateSystemCursor(1));
  adapter->SetCursor(hand.get());
  ASSERT_NE(nullptr, root->GetCursor());
  EXPECT_EQ(hand->GetNativeCursor(), root->GetCursor()->GetNativeCursor());
}

TEST_P(CLightWidgetAdapterTest, TheWidgetUnderAPointIsTheTopmostStrictlyInsideAndEnabled)
{
  const struct
  {
    int x, y;
    ILightWidget* expected;
  } cases[] = {
    {11, 11, a.get()},       {49, 39, a.get()},     {10, 20, nullptr}, {20, 10, nullptr},
    {50, 20, nullptr},       {20, 40, nullptr},     {51, 20, b.get()}, {150, 95, nullptr},
    {110, 20, e.get()},      {135, 35, d.get()},    {130, 35, e.get()}, {140, 35, e.get()},
    {20, 70, half.get()},    {70, 70, buffered.get()},
  };
  for (const auto& t : cases)
  {
    SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
    EXPECT_EQ(t.expected, CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(t.x, t.y)));
    EXPECT_EQ(t.expected != nullptr, adapter->HitTestPoint(C2DPoint(t.x, t.y)));
  }

  // A hit-test-disabled widget passes the mouse on like a disabled one; a
  // hidden one with its children is not found; a root not shown gives none.
  a->SetHitTestEnabled(false);
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(20, 20)));
  c->SetVisible(false);
  EXPECT_EQ(e.get(), CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(135, 35)));
  root->SetHitTestEnabled(true);
  EXPECT_EQ(root.get(), CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(20, 20)));
  adapter->SetVisible(false);
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(20, 20)));
  EXPECT_EQ(nullptr, CLightWidgetAdapter::FindLightWidgetAt(nullptr, C2DPoint(20, 20)));
}

// A panel of 800 tiles: finding the one under the pointer asks the few
// children there, whatever their siblings, and still finds the topmost of
// overlapping ones, after moves, resizes, hiding and removal too.
TEST_P(CLightWidgetAdapterTest, AmongManySiblingsOnlyThoseUnderThePointAreAsked)
{
  Tessel::Testing::CTestLightWidget panel(C2DRectangle(0, 0, 200, 100));
  panel.SetHitTestEnabled(false);
  root->AddChild(&panel, false);
  int asked = 0;
  const auto tiles = Tessel::Testing::AddTiles(panel, 40, 20, 5, asked);
  Tessel::Testing::CAskedLightWidget over(C2DRectangle(11, 11, 10, 10), asked);
  panel.AddChild(&over, false);
  ILightWidget* const first = tiles.front().get();
  const auto tileAt = [&](int x, int y) -> ILightWidget* { return tiles[static_cast<std::size_t>(y / 5 * 40 + x / 5)].get(); };
  const struct
  {
    const char* step;
    int x, y;
    ILightWidget* expected;
  } cases[] = {
    {"the first tile, lowest of all", 2, 2, first},
    {"the last tile", 197, 97, tiles.back().get()},
    {"a tile", 102, 52, tileAt(102, 52)},
    {"the tile above the others there", 17, 17, &over},
  };
  const auto find = [&](int x, int y) {
    asked = 0;
    return CLightWidgetAdapter::FindLightWidgetAt(root.get(), C2DPoint(x, y));
  };
  for (const auto& t : cases)
  {
    SCOPED_TRACE(t.step);
    EXPECT_EQ(t.expected, find(t.x, t.y));
    EXPECT_LE(asked, 4);
  }

  const struct
  {
    const char* step;
    void (*change)(Tessel::Testing::CAskedLightWidget& over, ILightWidget& panel);
    int x, y;
    bool onOver;
  } changes[] = {
    {"hidden", [](auto& w, auto&) { w.SetVisible(false); }, 17, 17, false},
    {"shown", [](auto& w, auto&) { w.SetVisible(true); }, 17, 17, true},
    {"moved away: the old place", [](auto& w, auto&) { w.SetPosition(C2DPoint(131, 61)); }, 17, 17, false},
    {"moved away: the new place", [](auto&, auto&) {}, 133, 63, true},
    {"grown", [](auto& w, auto&) { w.graphics.SetSize(C2DSize(30, 30)); }, 158, 88, true},
    {"removed", [](auto& w, auto& p) { p.RemoveChild(&w); }, 133, 63, false},
    {"added again on top", [](auto& w, auto& p) { p.AddChild(&w, false); }, 133, 63, true},
  };
  for (const auto& t : changes)
  {
    SCOPED_TRACE(t.step);
    t.change(over, panel);
    find(t.x, t.y);
    EXPECT_EQ(t.onOver ? &over : tileAt(t.x, t.y), find(t.x, t.y));
    EXPECT_LE(asked, 4);
  }
  panel.RemoveAllChildren();
  root->RemoveChild(&panel);
}

TEST_P(CLightWidgetAdapterTest, APressDraggedOffAndBackIsReleasedOnTheCapture)
{
  Mouse(NSLeftMouseDown, 20, 20);
  EXPECT_EQ(a.get(), Capture());
  EXPECT_EQ(a.get(), Focus());
  Mouse(NSLeftMouseDragged, 25, 20);
  Mouse(NSLeftMouseDragged, 60, 20);
  Mouse(NSLeftMouseDragged, 70, 25);
  Mouse(NSLeftMouseDragged, 30, 20);
  Mouse(NSLeftMouseUp, 30, 20);
  EXPECT_EQ((Calls{"down 10,10", "focus gained", "enter 15,10", "drag 15,10", "drag 50,10", "leave 50,10",
                   "drag 60,15", "enter 20,10", "drag 20,10", "up 20,10", "click 20,10"}),
            a->recorder.Take());
  EXPECT_EQ(Calls{}, b->recorder.Take());
  EXPECT_EQ(nullptr, Capture());

  // Released off the widget, which is still the hover: still the
  // capture's button-up and click.
  Mouse(NSLeftMouseDown, 20, 20);
  Mouse(NSLeftMouseDragged, 60, 20);
  Mouse(NSLeftMouseUp, 60, 20);
  EXPECT_EQ((Calls{"down 10,10", "focus gained", "drag 50,10", "leave 50,10", "up 50,10", "click 50,10"}),
            a->recorder.Take());
  EXPECT_EQ(Calls{}, b->recorder.Take());
  EXPECT_EQ(nullptr, Capture());
}

TEST_P(CLightWidgetAdapterTest, APressOnEmptySpaceCapturesNothing)
{
  // Through the window: the view is not hit there, so the press and the
  // drags go to the view below.
  Mouse(NSLeftMouseDown, 150, 95);
  Mouse(NSLeftMouseDragged, 20, 20);
  Mouse(NSLeftMouseUp, 20, 20);
  EXPECT_EQ(Calls{}, a->recorder.Take());
  EXPECT_EQ(nullptr, Capture());

  // Straight to the routing: a press on empty space stores a null capture,
  // and the drags that follow reach nobody.
  IMouseTarget& routing = adapter->GetMouseTarget();
  routing.OnLeftButtonDown(CPointEvent(150, 95, true));
  EXPECT_EQ(nullptr, Capture());
  routing.OnMouseDrag(CPointEvent(20, 20, true));
  routing.OnLeftButtonUp(CPointEvent(20, 20));
  // The release over a goes to it, but without a capture makes no click.
  EXPECT_EQ((Calls{"up 10,10"}), a->recorder.Take());
  routing.OnLeftClick(CPointEvent(20, 20));
  routing.OnRightClick(CPointEvent(20, 20));
  EXPECT_EQ(Calls{}, a->recorder.Take());

  // A position report goes to the widget under it, whatever the capture.
  routing.OnLeftButtonDown(CPointEvent(60, 20, true));
  b->recorder.Take();
  routing.OnMouseHover(CPointEvent(20, 20, true));
  EXPECT_EQ((Calls{"hover 10,10"}), a->recorder.Take());
  EXPECT_EQ(Calls{}, b->recorder.Take());
}

TEST_P(CLightWidgetAdapterTest, TheCaptureLastsWhileAnotherButtonIsDown)
{
  Mouse(NSLeftMouseDown, 20, 20);
  Mouse(NSRightMouseDown, 60, 20);
  Mouse(NSRightMouseUp, 60, 20);
  EXPECT_EQ(a.get(), Capture());
  Mouse(NSLeftMouseUp, 60, 20);
  EXPECT_EQ(nullptr, Capture());
  EXPECT_EQ((Calls{"down 10,10", "focus gained", "right down 50,10", "focus gained", "right up 50,10",
                   "right click 50,10",
                   "up 50,10", "click 50,10"}),
            a->recorder.Take());
  EXPECT_EQ(Calls{}, b->recorder.Take());
}

TEST_P(CLightWidgetAdapterTest, ADisabledChildPassesClicksOnAndADoubleClickReachesTheWidget)
{
  Mouse(NSLeftMouseDown, 110, 20);
  Mouse(NSLeftMouseUp, 110, 20);
  EXPECT_EQ((Calls{"down 10,10", "focus gained", "up 10,10", "click 10,10"}), e->recorder.Take());
  EXPECT_EQ(Calls{}, c->recorder.Take());
  Mouse(NSLeftMouseDown, 135, 35);
  Mouse(NSLeftMouseUp, 135, 35);
  EXPECT_EQ((Calls{"focus lost"}), e->recorder.Take());
  EXPECT_EQ((Calls{"down 5,5", "focus gained", "up 5,5", "click 5,5"}), d->recorder.Take());

  // The second press is not sent: its release makes the double click.
  Forget();
  Mouse(NSLeftMouseDown, 20, 20, 1);
  Mouse(NSLeftMouseUp, 20, 20, 1);
  Mouse(NSLeftMouseDown, 20, 20, 2);
  Mouse(NSLeftMouseUp, 20, 20, 2);
  EXPECT_EQ((Calls{"down 10,10", "focus gained", "up 10,10", "click 10,10", "up 10,10", "double 10,10"}),
            a->recorder.Take());
  EXPECT_EQ(nullptr, Capture());
}

TEST_P(CLightWidgetAdapterTest, MovingFromAToBLeavesWithoutPositionAndTheCursorFollowsTheHover)
{
  const std::unique_ptr<CCursor> hand(CCursor::CreateSystemCursor(1));
  a->SetCursor(hand.get());
  Mouse(NSMouseMoved, 150, 95);
  EXPECT_EQ(nullptr, adapter->GetCursor());
  Mouse(NSMouseMoved, 20, 20);
  EXPECT_EQ(a.get(), adapter->GetHover());
  EXPECT_EQ(a->GetCursor(), adapter->GetCursor());
  Mouse(NSMouseMoved, 22, 20);
  // The view shows the cursor it is given when the pointer moves.
  EXPECT_EQ(reinterpret_cast<NSCursor*>(hand->GetNativeCursor()), [NSCursor currentCursor]);
  Mouse(NSMouseMoved, 60, 20);
  EXPECT_EQ(b->GetCursor(), adapter->GetCursor());
  Mouse(NSMouseMoved, 65, 20);
  Mouse(NSMouseMoved, 150, 95);
  EXPECT_EQ(nullptr, adapter->GetHover());
  EXPECT_EQ(nullptr, adapter->GetCursor());

  // The enter is the first event on a (the crossing may come as a tracking
  // enter first); the leave carries no position.
  EXPECT_EQ((Calls{"enter 10,10", "move 10,10", "move 12,10", "leave 0,0"}), a->recorder.Take());
  // Leaving the view for empty space: the event as the view has it.
  EXPECT_EQ((Calls{"enter 10,10", "move 15,10", "leave 150,95"}), b->recorder.Take());
  EXPECT_FALSE(a->IsMouseOver());
  EXPECT_FALSE(b->IsMouseOver());
}

TEST_P(CLightWidgetAdapterTest, TheWheelAndTheKeysGoToTheFocus)
{
  IKeyboardTarget& keys = adapter->GetKeyboardTarget();
  Tessel::Testing::CFakeEvent key;
  EXPECT_FALSE(keys.AcceptsKeyEvent(key));
  [m_window sendEvent:ScrollWheelEvent(m_window, At(60, 20), 2)];
  EXPECT_EQ(Calls{}, b->recorder.Take());

  Mouse(NSLeftMouseDown, 20, 20);
  Mouse(NSLeftMouseUp, 20, 20);
  a->recorder.Take();
  [m_window sendEvent:ScrollWheelEvent(m_window, At(60, 20), 2)];
  [m_window sendEvent:KeyEvent(m_window, NSKeyDown, @"x", @"x")];
  [m_window sendEvent:KeyEvent(m_window, NSKeyUp, @"x", @"x")];
  EXPECT_EQ((Calls{"wheel 2", "key down", "key up"}), a->recorder.Take());
  EXPECT_EQ(Calls{}, b->recorder.Take());
  EXPECT_TRUE(keys.AcceptsKeyEvent(key));
}

TEST_P(CLightWidgetAdapterTest, TheFocusFollowsTheViewsNativeFocus)
{
  // Asked for while the view is not focused: the view takes the native
  // focus, which gives it to the widget.
  a->SetFocus(true);
  EXPECT_TRUE(adapter->HasFocus());
  EXPECT_EQ(View(), [m_window firstResponder]);
  EXPECT_EQ((Calls{"focus gained"}), a->recorder.Take());
  // Again while focused: gained once more, never lost.
  a->SetFocus(true);
  EXPECT_EQ((Calls{"focus gained"}), a->recorder.Take());
  b->SetFocus(true);
  EXPECT_EQ((Calls{"focus lost"}), a->recorder.Take());
  EXPECT_EQ((Calls{"focus gained"}), b->recorder.Take());
  EXPECT_EQ(IWidgetBase::kStateFocused, b->GetState().GetValue());

  // The view loses the native focus: so does the widget.
  [m_window makeFirstResponder:nil];
  EXPECT_EQ((Calls{"focus lost"}), b->recorder.Take());
  EXPECT_EQ(nullptr, Focus());
  EXPECT_FALSE(adapter->HasFocus());

  // Clearing the focus gives the native focus up.
  b->SetFocus(true);
  EXPECT_TRUE(adapter->HasFocus());
  b->SetFocus(false);
  EXPECT_EQ((Calls{"focus gained", "focus lost"}), b->recorder.Take());
  EXPECT_FALSE(adapter->HasFocus());
  EXPECT_NE(View(), [m_window firstResponder]);
}

// Every opaque widget shows its fill exactly; the one at alpha 0.5 the
// blend with the grey below within one unit.
TEST_P(CLightWidgetAdapterTest, TheSnapshotShowsTheTreeWithItsBlend)
{
  NSBitmapImageRep* picture = [Picture(m_content) autorelease];
  ASSERT_NE(nil, picture);
  Tessel::Testing::CTemporaryFolder folder("tessel_light_adapter");
  EXPECT_TRUE(WritePNG(picture, folder.Path("tree.png")));
  const struct
  {
    const char* name;
    int x, y;
    std::uint32_t rgb;
  } cases[] = {
    {"root", 150, 95, kGrey},    {"a", 11, 11, kRed},        {"a corner", 49, 39, kRed},
    {"b", 60, 20, kGreen},       {"c over e", 110, 20, kBlue}, {"d", 135, 35, kPurple},
    {"buffered", 70, 70, kCyan}, {"buffered corner", 99, 89, kCyan},
  };
  for (const auto& t : cases)
  {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.rgb, Pixel(picture, t.x, t.y));
  }
  const std::uint32_t blend = Pixel(picture, 20, 70);
  for (int shift : {16, 8, 0})
  {
    SCOPED_TRACE(shift);
    const int expected = (int((kWhite >> shift) & 0xFF) + int((kGrey >> shift) & 0xFF)) / 2;
    EXPECT_LE(std::abs(int((blend >> shift) & 0xFF) - expected), 1);
  }
}

// Focus, capture and hover forget a widget that leaves the tree or is
// destroyed, without telling it; a root the adapter does not own is left
// without host.
TEST_P(CLightWidgetAdapterTest, WidgetsThatLeaveTheTreeAreForgotten)
{
  ASSERT_NO_FATAL_FAILURE(PressOnA());
  a->recorder.Take();
  root->RemoveChild(a.get());
  // Told at once that its focus went with it; nothing more after that.
  EXPECT_EQ(Calls{"focus lost"}, a->recorder.Take());
  EXPECT_EQ(nullptr, adapter->GetHover());
  EXPECT_EQ(nullptr, Capture());
  EXPECT_EQ(nullptr, Focus());
  EXPECT_EQ(nullptr, adapter->GetCursor());
  Mouse(NSLeftMouseDragged, 25, 20);
  Mouse(NSLeftMouseUp, 25, 20);
  EXPECT_EQ(Calls{}, a->recorder.Take());

  // Destroyed while hovered, captured and focused (d is a grandchild).
  Mouse(NSMouseMoved, 135, 35);
  Mouse(NSLeftMouseDown, 135, 35);
  ASSERT_EQ(d.get(), adapter->GetHover());
  d.reset();
  EXPECT_EQ(nullptr, adapter->GetHover());
  EXPECT_EQ(nullptr, Capture());
  EXPECT_EQ(nullptr, Focus());
  Mouse(NSLeftMouseDragged, 110, 20);
  Mouse(NSMouseMoved, 110, 20);
  Mouse(NSLeftMouseUp, 110, 20);

  adapter.reset();
  EXPECT_EQ(nullptr, root->GetHost());
  EXPECT_EQ(nullptr, root->GetInputManager());
}

// A widget destroyed while hovered, captured and focused, and a new one
// built at its address in its place: the new one is a stranger to the
// adapter, entered afresh by the next move, and taken by the next press.
TEST_P(CLightWidgetAdapterTest, AWidgetBuiltAtAFreedOnesAddressIsNotTakenForIt)
{
  ASSERT_NO_FATAL_FAILURE(PressOnA());
  CRecordingLight* place = a.release();
  place->~CRecordingLight();
  a.reset(new (place) CRecordingLight(C2DRectangle(10, 10, 40, 30), Color(kRed)));
  root->AddChild(a.get(), false);
  ASSERT_EQ(place, a.get());
  EXPECT_EQ(nullptr, adapter->GetHover());
  EXPECT_EQ(nullptr, Capture());
  EXPECT_EQ(nullptr, Focus());
  Mouse(NSLeftMouseUp, 22, 20);
  a->recorder.Take();
  Mouse(NSMouseMoved, 24, 20);
  EXPECT_EQ(a.get(), adapter->GetHover());
  Calls calls = a->recorder.Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ("enter", calls.front().substr(0, 5));
  Mouse(NSLeftMouseDown, 24, 20);
  EXPECT_EQ(a.get(), Capture());
  EXPECT_EQ(a.get(), Focus());
}

// The tree handed to a new adapter before the old one goes, as a pane
// rebuilding its adapter does: the old adapter leaves the new host alone.
TEST_P(CLightWidgetAdapterTest, ARootTakenOverByANewAdapterKeepsItsNewHost)
{
  auto next = std::make_unique<CLightWidgetAdapter>(root.get(), false);
  adapter.reset();
  EXPECT_EQ(static_cast<IWidget*>(next.get()), root->GetHost());
  EXPECT_EQ(&next->GetInputManager(), root->GetInputManager());
  root->SetSize(C2DSize(150, 80));
  EXPECT_EQ(C2DSize(150, 80), next->GetSize());
  next.reset();
  EXPECT_EQ(nullptr, root->GetHost());
}

TEST_P(CLightWidgetAdapterTest, AnOwnedRootGoesWithTheAdapter)
{
  bool destroyed = false;
  class CWatched : public Tessel::Testing::CTestLightWidget
  {
  public:
    explicit CWatched(bool& flag) : CTestLightWidget(C2DRectangle(0, 0, 30, 20)), m_flag(flag) {}
    ~CWatched() override { m_flag = true; }

  private:
    bool& m_flag;
  };
  auto owned = std::make_unique<CLightWidgetAdapter>(new CWatched(destroyed), true);
  EXPECT_EQ(C2DSize(30, 20), owned->GetSize());
  owned.reset();
  EXPECT_TRUE(destroyed);
}

INSTANTIATE_TEST_SUITE_P(Hosts, CLightWidgetAdapterTest, ::testing::Values(EHost::nativeWindow, EHost::toolkitWindow),
                         HostName);

} // namespace
} // namespace Tessel::GUI
