#include <gtest/gtest.h>

#include "gui/GUI/IInputManager.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Platform::Cocoa::Testing::CGUITest;

// A host over a real view in a real window.
class CViewHost : public Tessel::Testing::CRecordingHost
{
public:
  explicit CViewHost(NSView* view)
    : CRecordingHost(Core::C2DSize(100, 50), reinterpret_cast<NativeViewHandle>(view))
  {
  }
};

class CFocusManager : public IInputManager
{
public:
  ILightWidget* SetFocus(ILightWidget* widget) override
  {
    ILightWidget* old = focus;
    focus = widget;
    return old;
  }
  ILightWidget* GetFocus() override { return focus; }
  ILightWidget* SetCapture(ILightWidget* widget) override { return widget; }
  ILightWidget* GetCapture() override { return nullptr; }
  bool IsCaptured(ILightWidget*) override { return false; }
  ILightWidget* focus = nullptr;
};

class LightWidgetScreen : public CGUITest
{
};

TEST_F(LightWidgetScreen, ScreenPositionsGoThroughTheHostsView)
{
  NSWindow* window = MakeWindow(NSMakeSize(200, 100));
  NSView* view = [[[NSView alloc] initWithFrame:NSMakeRect(30, 20, 100, 50)] autorelease];
  [[window contentView] addSubview:view];
  ASSERT_TRUE(Show(window));

  CViewHost host(view);
  Tessel::Testing::CTestLightWidget root(C2DRectangle(0, 0, 100, 50));
  Tessel::Testing::CTestLightWidget child(C2DRectangle(5, 6, 10, 10));
  root.SetHost(&host, nullptr);
  root.AddChild(&child, false);

  C2DPoint expected = OSXGUIUtils::GetViewScreenPosition(view);
  expected += C2DPoint(5, 6);
  EXPECT_EQ(expected, GetLightWidgetScreenPosition(child));
  EXPECT_EQ(expected, child.GetScreenPosition());

  C2DPoint point(2, 3);
  LightWidgetPointToScreen(child, point);
  expected += C2DPoint(2, 3);
  EXPECT_EQ(expected, point);
  root.RemoveChild(&child);
}

TEST_F(LightWidgetScreen, EnteringTakesTheWantedFocusOnlyInTheKeyWindow)
{
  NSWindow* window = MakeWindow(NSMakeSize(200, 100));
  ASSERT_TRUE(Show(window));
  CViewHost host([window contentView]);
  CFocusManager manager;
  Tessel::Testing::CTestLightWidget root(C2DRectangle(0, 0, 100, 50));
  root.SetHost(&host, &manager);
  Tessel::Testing::CFakeEvent event;

  root.GetMouseTarget().OnMouseEnter(event);
  EXPECT_EQ(nullptr, manager.focus);
  root.GetMouseTarget().OnMouseLeave(event);

  root.SetWantsKeyboardFocus(true);
  root.GetMouseTarget().OnMouseEnter(event);
  EXPECT_EQ(&root, manager.focus);
  EXPECT_FALSE(IsKeyNativeWindow(nullptr));
}

} // namespace
} // namespace Tessel::GUI
