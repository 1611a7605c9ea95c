#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/Tessel/SkinEngine/UI/ButtonElements.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/TGestureRecorder.h"
#include "tests/widgets/WidgetTestFixture.h"

namespace Tessel::SkinEngine {
namespace {

using Strings = std::vector<std::string>;

constexpr Core::C2DSize kFrame(30, 20);

// Button elements of a skin built into the widget fixture's root, clicked
// through the window. The skin's parameters are recorded, gestures and
// changes, and so are the gestures of the whole skin.
class CSkinUIElementsHandlerButtonsInAWindowTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    CSkinUIElementsHandler::CHandlerState state;
    state.container = &m_root;
    state.lightHost = &Root();
    rig.handler.SetState(state);
    Testing::RegisterButtonElements(rig.parser, rig.handler);
    rig.skin.GetCaptureBeginEvent().AddListener(m_skinBegun);
    rig.skin.GetCaptureEndEvent().AddListener(m_skinEnded);
  }

  void TearDown() override
  {
    rig.skin.GetCaptureBeginEvent().RemoveListener(&m_skinBegun);
    rig.skin.GetCaptureEndEvent().RemoveListener(&m_skinEnded);
    m_recorders.clear();
    rig.skin.Clear();
    CWidgetTest::TearDown();
  }

  // A strip of count frames of kFrame, frame k in FrameColor(first + k).
  void Strip(const char* name, int count, int first)
  {
    const Core::C2DSize size = Tessel::Testing::FrameStripSize(kFrame, count);
    ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path(name), size.width, size.height,
                                              Tessel::Testing::FrameStripPixels(kFrame, first)));
  }

  // Builds the skin in a row and shows it. Without a pre-parse pass, the
  // parameters the skin names are declared here.
  void Build(const std::string& skin, const Strings& declared)
  {
    for (const std::string& name : declared)
      rig.skin.GetModel().GetExposure().DeclareReference(name.c_str());
    ASSERT_TRUE(rig.Parse("<ROW>" + skin + "</ROW>"));
    ASSERT_TRUE(rig.handler.BuildWidgets());
    ASSERT_TRUE(ShowWindow());
    Mouse(NSMouseMoved, kWidth - 1, kHeight - 1);
  }
  // The parameter, whose gestures and changes are recorded from now on.
  IParamObject& Param(const char* name)
  {
    IParamObject* param = FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), name, false);
    EXPECT_NE(param, nullptr) << name;
    m_recorders.emplace_back(*param);
    return *param;
  }
  Strings Take(std::size_t recorder = 0)
  {
    Strings taken;
    taken.swap(m_recorders.at(recorder).log);
    return taken;
  }

  // The middle of the index-th widget of the skin.
  Core::C2DPoint Middle(int index)
  {
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(Root().GetChildren());
    children->First();
    for (int i = 0; i < index && !children->IsDone(); ++i)
      children->Next();
    EXPECT_FALSE(children->IsDone());
    GUI::ILightWidget& widget = children->Current();
    const Core::C2DPoint at = widget.GetPositionInHost();
    return Core::C2DPoint(at.x + widget.GetSize().width / 2, at.y + widget.GetSize().height / 2);
  }
  void MouseAt(NSEventType type, const Core::C2DPoint& point) { Mouse(type, point.x, point.y); }
  int ShownFrame(const Core::C2DPoint& point)
  {
    return Tessel::Testing::FrameOfColor(ShownPixel(point.x, point.y) & 0xFFFFFF);
  }

  Testing::CHandlerRig rig;
  int skinGestures = 0;
  int skinGesturesEnded = 0;

private:
  Layout::CGroupLayoutCell m_root{0, 0, 0, 0, 0, 1};
  std::deque<Tessel::Testing::TGestureRecorder<IParamObject>> m_recorders;
  Tessel::Testing::CFunctionCommand m_skinBegun{[this] { ++skinGestures; }};
  Tessel::Testing::CFunctionCommand m_skinEnded{[this] { ++skinGesturesEnded; }};
};

TEST_F(CSkinUIElementsHandlerButtonsInAWindowTest, AClickOnAnImageParamButtonStepsItsParamAndShowsTheNextFrame)
{
  Strip("strip.png", 3, 0);
  Strip("hover.png", 3, 3);
  Strip("pushed.png", 3, 6);
  Build(R"(<PARAM id="steps" type="integer" min="0" max="2" persistent="true"/>
           <IMAGE_PARAM_BUTTON param_id="steps" images_count="3" image="strip.png" image_hover="hover.png"
                               image_focus="strip.png" image_pushed="pushed.png"/>)",
        {"steps"});
  IParamObject& steps = Param("steps");
  const Core::C2DPoint middle = Middle(0);
  EXPECT_EQ(ShownFrame(middle), 0);

  MouseAt(NSMouseMoved, middle);
  EXPECT_EQ(ShownFrame(middle), 3);
  MouseAt(NSLeftMouseDown, middle);
  EXPECT_EQ(ShownFrame(middle), 6);
  MouseAt(NSLeftMouseUp, middle);
  EXPECT_EQ(steps.GetValue(), 1.0f);
  EXPECT_EQ(ShownFrame(middle), 4);
  EXPECT_EQ(Take(), (Strings{"begin", "set 1.00", "end"}));
  EXPECT_EQ(skinGestures, 1);
  EXPECT_EQ(skinGesturesEnded, 1);

  // From the last value back to the first.
  MouseAt(NSLeftMouseDown, middle);
  MouseAt(NSLeftMouseUp, middle);
  MouseAt(NSLeftMouseDown, middle);
  MouseAt(NSLeftMouseUp, middle);
  EXPECT_EQ(Take(), (Strings{"begin", "set 2.00", "end", "begin", "set 0.00", "end"}));
  EXPECT_EQ(ShownFrame(middle), 3);
  EXPECT_EQ(skinGestures, 3);
}

TEST_F(CSkinUIElementsHandlerButtonsInAWindowTest, AHeldToggleSwitchHoldsItsParamAtTheTopUntilReleased)
{
  Strip("off.png", 1, 0);
  Strip("on.png", 1, 1);
  Build(R"(<PARAM id="hold" min="-2" max="5" persistent="true"/>
           <IMAGE_PARAM_TOGGLE_SWITCH param_id="hold" image="off.png" image_pushed="on.png"/>)",
        {"hold"});
  IParamObject& hold = Param("hold");
  const Core::C2DPoint middle = Middle(0);

  MouseAt(NSMouseMoved, middle);
  MouseAt(NSLeftMouseDown, middle);
  EXPECT_EQ(hold.GetValue(), 5.0f);
  EXPECT_TRUE(hold.IsCaptured());
  EXPECT_EQ(ShownFrame(middle), 1);
  MouseAt(NSLeftMouseUp, middle);
  EXPECT_EQ(hold.GetValue(), -2.0f);
  EXPECT_EQ(Take(), (Strings{"begin", "set 5.00", "set -2.00", "end"}));
  EXPECT_EQ(skinGestures, 1);
  EXPECT_EQ(skinGesturesEnded, 1);
}

// Menu buttons in a window near the screen's top-right corner, where the
// real pointer chooses their entries (CPopupMenuDriver) away from where
// other tests open windows.
class CSkinUIElementsHandlerButtonsInAWindowRealPointerTest : public CSkinUIElementsHandlerButtonsInAWindowTest
{
protected:
  void SetUp() override
  {
    CSkinUIElementsHandlerButtonsInAWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      GTEST_SKIP() << "no XTEST on this display";
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [Window() setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - 400, NSMaxY(m_screen) - 100)];
  }

  void TearDown() override
  {
    if (m_pointer.IsAvailable())
      m_pointer.MoveTo(ParkPoint());
    CSkinUIElementsHandlerButtonsInAWindowTest::TearDown();
  }

  // Clicks at the point while a driver releases the button over the entry
  // at choice; the titles of the menu that showed, none when none did.
  Strings ChooseAt(const Core::C2DPoint& point, int choice)
  {
    Strings titles;
    GUI::Testing::CPopupMenuDriver driver(m_pointer, ParkPoint(), {choice}, nil, [&](NSMenu* menu) {
      for (NSInteger index = 0; index < [menu numberOfItems]; ++index)
        titles.push_back([[[menu itemAtIndex:index] title] UTF8String]);
    });
    MouseAt(NSLeftMouseDown, point);
    MouseAt(NSLeftMouseUp, point);
    return titles;
  }

private:
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

TEST_F(CSkinUIElementsHandlerButtonsInAWindowRealPointerTest, AMenuButtonsChosenEntrySetsItsParamInOneGesture)
{
  Strip("button.png", 1, 0);
  Build(R"(<PARAM id="mode" type="integer" min="0" max="3" persistent="true"/>
           <IMAGE_PARAM_MENU_BUTTON param_id="mode" image="button.png" value_format=".1" content="#{value}"/>)",
        {"mode"});
  IParamObject& mode = Param("mode");
  EXPECT_EQ(ChooseAt(Middle(0), 2), (Strings{"#0.0", "#1.0", "#2.0", "#3.0"}));
  EXPECT_EQ(mode.GetValue(), 2.0f);
  EXPECT_EQ(Take(), (Strings{"begin", "set 2.00", "end"}));
  EXPECT_EQ(skinGestures, 1);
  EXPECT_EQ(skinGesturesEnded, 1);
}

} // namespace
} // namespace Tessel::SkinEngine
