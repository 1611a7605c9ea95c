#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/TGestureRecorder.h"

namespace Tessel::SkinEngine {
namespace {

using Strings = std::vector<std::string>;

constexpr Core::C2DSize kFrame(30, 20);

// Counts the steps the skin window records.
class CButtonHistory : public Serialization::IHistoryManager
{
public:
  bool CanRedo() const override { return false; }
  bool CanUndo() const override { return false; }
  void Redo() override {}
  void Undo() override {}
  void RecordState() override { ++records; }
  void UpdateCurrentState() override {}
  void Clear() override {}
  Core::IEventProvider& GetCanRedoChangedEvent() override { return m_event; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return m_event; }

  int records = 0;

private:
  Core::CEventProvider m_event;
};

// Button elements of a skin loaded into a skin window, clicked through the
// window. Their parameters' gestures and changes are recorded, and so are
// the steps of the undo history.
class CSkinUIButtonElementsInAWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    SkinWindow().SetHistoryManager(&history);
  }

  void TearDown() override
  {
    m_recorders.clear();
    if (!IsSkipped())
      SkinWindow().SetHistoryManager(nullptr);
    CSkinWindowTest::TearDown();
  }

  // A strip of count frames of kFrame, frame k in FrameColor(first + k).
  void Strip(const char* name, int count, int first)
  {
    const Core::C2DSize size = Tessel::Testing::FrameStripSize(kFrame, count);
    WritePicture(name, size.width, size.height, Tessel::Testing::FrameStripPixels(kFrame, first));
  }

  // The skin, 200 x 100, its content in a row on grey, loaded and drawn.
  void Build(const std::string& content)
  {
    ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#808080" width="200" height="100"><ROW>)" + content +
                             "</ROW></SKIN>"));
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_TRUE(TakeAlerts().empty());
    // The pointer comes in over the skin, away from its widgets.
    Mouse(NSMouseMoved, 199, 99);
  }

  // The parameter, whose gestures and changes are recorded from now on.
  IParamObject& Param(const char* name)
  {
    IParamObject* param = Find<IParamObject>(name);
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

  // The middle of the first frame-sized area drawn in the frame colour.
  Core::C2DPoint MiddleOf(int color)
  {
    const CPicture picture = Snapshot();
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (Tessel::Testing::FrameOfColor(picture.Pixel(x, y)) == color)
          return Core::C2DPoint(x + kFrame.width / 2, y + kFrame.height / 2);
    ADD_FAILURE() << "no frame " << color;
    return Core::C2DPoint(-1, -1);
  }
  int ShownFrame(const Core::C2DPoint& point)
  {
    [SkinView() displayIfNeeded];
    return Tessel::Testing::FrameOfColor(Snapshot().Pixel(point.x, point.y));
  }
  void MouseAt(NSEventType type, const Core::C2DPoint& point) { Mouse(type, point.x, point.y); }
  void ClickAt(const Core::C2DPoint& point)
  {
    MouseAt(NSLeftMouseDown, point);
    MouseAt(NSLeftMouseUp, point);
  }

  CButtonHistory history;
  // Actions as the editor gives them, outliving the skins that run them.
  int overRuns = 0;
  int underRuns = 0;
  DataModel::Objects::CAction overAction{new Tessel::Testing::CFunctionCommand([this] { ++overRuns; })};
  DataModel::Objects::CAction underAction{new Tessel::Testing::CFunctionCommand([this] { ++underRuns; })};

private:
  std::deque<Tessel::Testing::TGestureRecorder<IParamObject>> m_recorders;
};

TEST_F(CSkinUIButtonElementsInAWindowTest, AClickOnAnImageParamButtonStepsItsParamAndShowsTheNextFrame)
{
  Strip("strip.png", 3, 0);
  Strip("hover.png", 3, 3);
  Strip("pushed.png", 3, 6);
  Build(R"(<PARAM id="steps" type="integer" min="0" max="2" persistent="true"/>
           <IMAGE_PARAM_BUTTON param_id="steps" images_count="3" image="strip.png" image_hover="hover.png"
                               image_focus="strip.png" image_pushed="pushed.png"/>)");
  IParamObject& steps = Param("steps");
  const Core::C2DPoint middle = MiddleOf(0);

  MouseAt(NSMouseMoved, middle);
  EXPECT_EQ(ShownFrame(middle), 3);
  MouseAt(NSLeftMouseDown, middle);
  EXPECT_EQ(ShownFrame(middle), 6);
  MouseAt(NSLeftMouseUp, middle);
  EXPECT_EQ(steps.GetValue(), 1.0f);
  EXPECT_EQ(ShownFrame(middle), 4);
  EXPECT_EQ(Take(), (Strings{"begin", "set 1.00", "end"}));
  EXPECT_EQ(history.records, 1);

  // From the last value back to the first.
  ClickAt(middle);
  ClickAt(middle);
  EXPECT_EQ(Take(), (Strings{"begin", "set 2.00", "end", "begin", "set 0.00", "end"}));
  EXPECT_EQ(ShownFrame(middle), 3);
  EXPECT_EQ(history.records, 3);
}

TEST_F(CSkinUIButtonElementsInAWindowTest, AHeldToggleSwitchHoldsItsParamAtTheTopUntilReleased)
{
  // No hover picture: the switch can still be pressed under the pointer.
  Strip("off.png", 1, 0);
  Strip("on.png", 1, 1);
  Build(R"(<PARAM id="hold" min="-2" max="5" default="-2" persistent="true"/>
           <IMAGE_PARAM_TOGGLE_SWITCH param_id="hold" image="off.png" image_pushed="on.png"/>)");
  IParamObject& hold = Param("hold");
  const Core::C2DPoint middle = MiddleOf(0);

  MouseAt(NSMouseMoved, middle);
  MouseAt(NSLeftMouseDown, middle);
  EXPECT_EQ(hold.GetValue(), 5.0f);
  EXPECT_TRUE(hold.IsCaptured());
  EXPECT_EQ(ShownFrame(middle), 1);
  EXPECT_EQ(history.records, 0) << "not before the release";
  MouseAt(NSLeftMouseUp, middle);
  EXPECT_EQ(hold.GetValue(), -2.0f);
  EXPECT_EQ(Take(), (Strings{"begin", "set 5.00", "set -2.00", "end"}));
  EXPECT_EQ(history.records, 1);
}

TEST_F(CSkinUIButtonElementsInAWindowTest, AnInvisibleActionButtonOverAnImageRunsItsActionOncePerClick)
{
  Strip("picture.png", 1, 0);
  ASSERT_TRUE(Model().AddAction("Over", &overAction, 0));
  ASSERT_TRUE(Model().AddAction("Under", &underAction, 0));
  Build(R"(<LAYER_STACK><IMAGE_ACTION_BUTTON action="Under" image="picture.png"/>
           <INVISIBLE_ACTION_BUTTON action="Over" action_id="Under" width="30" height="20"/></LAYER_STACK>)");
  const Core::C2DPoint middle = MiddleOf(0);
  EXPECT_EQ(ShownFrame(middle), 0) << "the picture shows through";

  ClickAt(middle);
  EXPECT_EQ(overRuns, 1);
  ClickAt(middle);
  ClickAt(Core::C2DPoint(middle.x + kFrame.width, middle.y));
  EXPECT_EQ(overRuns, 2);
  EXPECT_EQ(underRuns, 0);
  EXPECT_EQ(history.records, 0);
}

// Menu buttons in a window near the screen's top-right corner, where the
// real pointer chooses their entries (CPopupMenuDriver) away from where
// other tests open windows.
class CSkinUIButtonElementsInAWindowRealPointerTest : public CSkinUIButtonElementsInAWindowTest
{
protected:
  void SetUp() override
  {
    CSkinUIButtonElementsInAWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      GTEST_SKIP() << "no XTEST on this display";
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [Window() setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - 450, NSMaxY(m_screen) - 100)];
  }

  void TearDown() override
  {
    if (m_pointer.IsAvailable())
      m_pointer.MoveTo(ParkPoint());
    CSkinUIButtonElementsInAWindowTest::TearDown();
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
    ClickAt(point);
    return titles;
  }

private:
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

TEST_F(CSkinUIButtonElementsInAWindowRealPointerTest, AMenuButtonsChosenEntrySetsItsParamInOneGesture)
{
  Strip("button.png", 1, 0);
  Build(R"(<PARAM id="mode" type="integer" min="0" max="3" persistent="true"/>
           <IMAGE_PARAM_MENU_BUTTON param_id="mode" image="button.png" value_format=".1" content="#{value}"/>)");
  IParamObject& mode = Param("mode");
  EXPECT_EQ(ChooseAt(MiddleOf(0), 2), (Strings{"#0.0", "#1.0", "#2.0", "#3.0"}));
  EXPECT_EQ(mode.GetValue(), 2.0f);
  EXPECT_EQ(Take(), (Strings{"begin", "set 2.00", "end"}));
  EXPECT_EQ(history.records, 1);
}

} // namespace
} // namespace Tessel::SkinEngine
