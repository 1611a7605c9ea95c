#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/CGraphicResourcesManager.h"
#include "graphics/CSimple2DRegion.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageParamKnob.h"
#include "widgets/CGUISysParamFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::FrameOfColor;
using Strings = std::vector<std::string>;

constexpr C2DSize kFrame(20, 20);
constexpr C2DPoint kKnobAt(40, 40);
// The middle of the knob, in the root.
constexpr int kMidX = kKnobAt.x + kFrame.width / 2;
constexpr int kMidY = kKnobAt.y + kFrame.height / 2;
// The frame colours of the pushed and the disabled strips follow those of
// the other states' strip; no knob here has more than kKnobPushedFirst frames
// where a strip other than the normal one shows.
constexpr int kKnobPushedFirst = 6;
constexpr int kKnobDisabledFirst = 9;

// Film strips written as PNG files and loaded as a skin loads them.
class CStripFiles
{
public:
  // A strip of count frames (at least one), frame k of colour first + k.
  Graphics::ISharedImage& Strip(int count, int first, bool vertical)
  {
    const int frames = count < 1 ? 1 : count;
    const std::string path = m_folder.Path(("strip" + std::to_string(m_images.size()) + ".png").c_str());
    const int width = vertical ? kFrame.width : kFrame.width * frames;
    const int height = vertical ? kFrame.height * frames : kFrame.height;
    EXPECT_TRUE(Testing::WritePicture(path, width, height, [&](int x, int y) {
      const int frame = vertical ? y / kFrame.height : x / kFrame.width;
      return 0xFF000000u | Tessel::Testing::FrameColor(first + frame);
    }));
    m_images.emplace_back(m_resources.GetImage(Core::CCharString(path.c_str()), nullptr));
    EXPECT_NE(nullptr, m_images.back());
    return *m_images.back();
  }

private:
  Tessel::Testing::CTemporaryFolder m_folder;
  Graphics::CGraphicResourcesManager m_resources;
  std::vector<std::unique_ptr<Graphics::ISharedImage>> m_images;
};

// A parameter of 0 to max (gestures recorded) and a knob over it as the
// skin builder makes one: images count, orientation, the state strips,
// then the size of one frame. The normal, focus and hover states share a
// strip.
struct SKnob : Tessel::Testing::CRecordedParam
{
  SKnob(CStripFiles& files, int imagesCount, float value, float max = 1.0f, bool vertical = true, int type = 2)
    : CRecordedParam(value, max)
  {
    param.GetParamInfo().SetType(type);
    knob = std::make_unique<CGUIImageParamKnob>(param);
    CParamKnobGraphics& drawer = *knob->GetGraphics();
    drawer.SetImagesCount(imagesCount);
    if (!vertical)
      drawer.SetImageOrientation(0);
    Graphics::ISharedImage& normal = files.Strip(imagesCount, 0, vertical);
    for (int state : {PushableWidget::kNormal, PushableWidget::kFocus, PushableWidget::kHover})
      drawer.SetStateImage(state, normal, nullptr);
    drawer.SetStateImageWithAlpha(PushableWidget::kPushed, files.Strip(imagesCount, kKnobPushedFirst, vertical), nullptr,
                                  255);
    drawer.SetStateImage(PushableWidget::kDisabled, files.Strip(imagesCount, kKnobDisabledFirst, vertical), nullptr);
    drawer.FitSizeToImages();
    knob->SetPosition(kKnobAt);
    recorder.log.clear();
  }

  std::unique_ptr<CGUIImageParamKnob> knob;
};

class CGUIImageParamKnobTest : public Tessel::Testing::CWidgetTest
{
protected:
  void TearDown() override
  {
    if (m_shown != nullptr)
      Root().RemoveChild(m_shown);
    CWidgetTest::TearDown();
  }

  // Puts the knob in the window, shown.
  void Show(SKnob& knob)
  {
    m_shown = knob.knob.get();
    Root().AddChild(m_shown, false);
    ASSERT_TRUE(ShowWindow());
  }

  // The frame colour in the middle of the knob.
  int Shown() { return FrameOfColor(ShownPixel(kMidX, kMidY)); }

  // A press and release where nothing moves; it gives the knob the focus.
  void Click(NSUInteger flags = 0)
  {
    Mouse(NSLeftMouseDown, kMidX, kMidY, flags);
    Mouse(NSLeftMouseUp, kMidX, kMidY, flags);
  }

  void DoubleClick()
  {
    Click();
    Mouse(NSLeftMouseDown, kMidX, kMidY, 0, 2);
    Mouse(NSLeftMouseUp, kMidX, kMidY, 0, 2);
  }

  // A key pressed and released through the window.
  void Key(NSString* key, NSUInteger flags = 0)
  {
    [Window() sendEvent:KeyEvent(Window(), NSKeyDown, key, key, flags)];
    [Window() sendEvent:KeyEvent(Window(), NSKeyUp, key, key, flags)];
  }
  static NSString* Unit(unichar c) { return [NSString stringWithCharacters:&c length:1]; }

  // Shift going down or up, as the window server reports it.
  void Shift(bool down)
  {
    const NSUInteger flags = down ? NSUInteger(NSShiftKeyMask) : 0;
    [Window() sendEvent:KeyEvent(Window(), NSFlagsChanged, @"", @"", flags)];
  }

  void Wheel(int notches) { [Window() sendEvent:ScrollWheelEvent(Window(), At(kMidX, kMidY), notches)]; }

  CStripFiles files;

private:
  GUI::ILightWidget* m_shown = nullptr;
};

TEST_F(CGUIImageParamKnobTest, ShowsTheFrameNearestThePositionAcrossTheRange)
{
  ASSERT_TRUE(ShowWindow());
  const struct
  {
    int imagesCount;
    bool vertical;
    int type;
    float max;
    float value;
    int frame;
  } rows[] = {
    {5, true, 2, 8.0f, 0.0f, 0},
    // One eighth is half way to the second of 5 positions: it rounds up.
    {5, true, 2, 8.0f, 1.0f, 1},
    {5, true, 2, 8.0f, 3.0f, 2},
    {5, true, 2, 8.0f, 7.0f, 4},
    {5, true, 2, 8.0f, 8.0f, 4},
    {5, false, 2, 8.0f, 6.0f, 3},
    {2, true, 2, 8.0f, 3.9f, 0},
    {2, true, 2, 8.0f, 4.0f, 1},
    // Three integer values over five frames: the first, middle and last.
    {5, true, 1, 2.0f, 0.0f, 0},
    {5, true, 1, 2.0f, 1.0f, 2},
    {5, true, 1, 2.0f, 2.0f, 4},
    {1, true, 2, 8.0f, 8.0f, 0},
    {0, true, 2, 8.0f, 8.0f, 0},
    {-3, false, 2, 8.0f, 8.0f, 0},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.imagesCount << (row.vertical ? " stacked" : " side by side")
                                    << " frames, type " << row.type << ", at " << row.value);
    SKnob shown(files, row.imagesCount, row.value, row.max, row.vertical, row.type);
    EXPECT_EQ(kFrame, shown.knob->GetSize());
    Root().AddChild(shown.knob.get(), false);
    EXPECT_EQ(row.frame, Shown());
    Root().RemoveChild(shown.knob.get());
  }
}

TEST_F(CGUIImageParamKnobTest, ADragMovesByItsPixelsOverTheRangeInOneGesture)
{
  struct SRow
  {
    const char* name;
    int imagesCount;
    float value;
    NSUInteger flags;
    bool horizontal;
    int pixelRange;
    bool enabled;
    C2DPoint to;
    Strings log;
    int type = 2;
    float max = 1.0f;
  };
  const int x = kMidX;
  const int y = kMidY;
  const SRow rows[] = {
    {"60 pixels up, the whole range", 2, 0.0f, 0, false, -1, true, {x, y - 60}, {"begin", "set 1.00", "end"}},
    {"30 pixels down", 3, 1.0f, 0, false, -1, true, {x, y + 30}, {"begin", "set 0.50", "end"}},
    // Fine mode gives the two frames 11 positions.
    {"Shift", 2, 0.0f, NSShiftKeyMask, false, -1, true, {x, y - 60}, {"begin", "set 0.10", "end"}},
    // An integer parameter has no fine mode: full speed.
    {"Shift, integer", 5, 0.0f, NSShiftKeyMask, false, -1, true, {x, y - 30}, {"begin", "set 2.00", "end"}, 1, 4.0f},
    {"across, horizontal drag", 3, 0.0f, 0, true, -1, true, {x + 30, y - 60}, {"begin", "set 0.50", "end"}},
    {"20 pixels for the range", 5, 0.0f, 0, false, 20, true, {x, y - 10}, {"begin", "set 0.50", "end"}},
    {"pixel range 0", 5, 0.0f, 0, false, 0, true, {x, y - 60}, {"begin", "end"}},
    {"disabled control", 5, 0.0f, 0, false, -1, false, {x, y - 60}, {"begin", "end"}},
    {"no move", 5, 0.5f, 0, false, -1, true, {x, y}, {"begin", "end"}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    SKnob shown(files, row.imagesCount, row.value, row.max, true, row.type);
    if (row.pixelRange != -1)
      shown.knob->SetPixelRange(row.pixelRange);
    shown.knob->SetHorizontalDrag(row.horizontal);
    shown.knob->GetControl().SetEnabled(row.enabled);
    Show(shown);
    Mouse(NSLeftMouseDown, x, y, row.flags);
    Mouse(NSLeftMouseDragged, (x + row.to.x) / 2, (y + row.to.y) / 2, row.flags);
    Mouse(NSLeftMouseDragged, row.to.x, row.to.y, row.flags);
    Mouse(NSLeftMouseUp, row.to.x, row.to.y, row.flags);
    Strings log = shown.Take();
    // A drag passes its half way point on the way.
    if (log.size() == 4)
      log.erase(log.begin() + 1);
    EXPECT_EQ(row.log, log);
    EXPECT_FALSE(shown.param.IsCaptured());
    Root().RemoveChild(shown.knob.get());
  }
}

TEST_F(CGUIImageParamKnobTest, ShiftAndTheWheelMidDragChangeTheSpeedOrStepWithoutEndingTheGesture)
{
  SKnob shown(files, 11, 1.0f);
  Show(shown);
  Mouse(NSLeftMouseDown, kMidX, kMidY);
  Mouse(NSLeftMouseDragged, kMidX, kMidY + 30);
  Shift(true);
  Mouse(NSLeftMouseDragged, kMidX, kMidY + 30, NSShiftKeyMask);
  EXPECT_EQ((Strings{"begin", "set 0.50"}), shown.Take());
  // Six pixels at a tenth of the speed.
  Mouse(NSLeftMouseDragged, kMidX, kMidY + 36, NSShiftKeyMask);
  Shift(false);
  EXPECT_EQ((Strings{"set 0.49"}), shown.Take());
  EXPECT_TRUE(shown.param.IsCaptured());
  // Thirty pixels at full speed from where Shift was let go.
  Mouse(NSLeftMouseDragged, kMidX, kMidY + 66);
  Wheel(1);
  EXPECT_TRUE(shown.param.IsCaptured());
  Mouse(NSLeftMouseUp, kMidX, kMidY + 66);
  EXPECT_EQ((Strings{"set 0.00", "set 0.10", "end"}), shown.Take());
}

TEST_F(CGUIImageParamKnobTest, AWheelNotchAndAnArrowKeyMoveOneFrameEachInAGestureOfTheirOwn)
{
  SKnob shown(files, 5, 0.5f);
  Show(shown);
  EXPECT_EQ(2, Shown());
  Click();
  EXPECT_EQ((Strings{"begin", "end"}), shown.Take());
  Wheel(1);
  EXPECT_EQ((Strings{"begin", "set 0.75", "end"}), shown.Take());
  EXPECT_EQ(3, Shown());
  Key(Unit(NSUpArrowFunctionKey));
  EXPECT_EQ((Strings{"begin", "set 1.00", "end"}), shown.Take());
  EXPECT_EQ(4, Shown());
  Key(Unit(NSLeftArrowFunctionKey));
  Wheel(-1);
  EXPECT_EQ((Strings{"begin", "set 0.75", "end", "begin", "set 0.50", "end"}), shown.Take());
  EXPECT_EQ(2, Shown());
}

TEST_F(CGUIImageParamKnobTest, PageKeysStepFiveTimesAnArrowOnADiscreteAndAContinuousControl)
{
  struct SRow
  {
    const char* name;
    int positions;
    Strings log;
  };
  // A continuous control steps one pixel of the 60 per arrow.
  const SRow rows[] = {{"11 positions", 11, {"begin", "set 0.50", "end", "begin", "set 0.00", "end"}},
                       {"continuous", -1, {"begin", "set 0.08", "end", "begin", "set 0.00", "end"}}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    SKnob shown(files, 11, 0.0f);
    shown.knob->GetControl().SetPositionsCount(row.positions);
    Show(shown);
    Click();
    shown.Take();
    Key(Unit(NSPageUpFunctionKey));
    Key(Unit(NSPageDownFunctionKey));
    EXPECT_EQ(row.log, shown.Take());
    Root().RemoveChild(shown.knob.get());
  }
}

TEST_F(CGUIImageParamKnobTest, PlusRaisesAndMinusLowersTheValueWhileTheArrowsFollowThePosition)
{
  struct SRow
  {
    bool reverse;
    NSString* key;
    const char* value;
  };
  const SRow rows[] = {{false, @"+", "set 0.75"},
                       {true, @"+", "set 0.75"},
                       {false, @"-", "set 0.25"},
                       {true, @"-", "set 0.25"},
                       {false, Unit(NSUpArrowFunctionKey), "set 0.75"},
                       {true, Unit(NSUpArrowFunctionKey), "set 0.25"}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(testing::Message() << (row.reverse ? "reversed " : "") << [row.key characterAtIndex:0]);
    SKnob shown(files, 5, 0.5f);
    shown.knob->GetControl().SetReverse(row.reverse);
    Show(shown);
    Click();
    shown.Take();
    Key(row.key);
    EXPECT_EQ((Strings{"begin", row.value, "end"}), shown.Take());
    Root().RemoveChild(shown.knob.get());
  }
}

TEST_F(CGUIImageParamKnobTest, AltClickTheRightButtonAndKeyDResetToTheDefault)
{
  struct SRow
  {
    const char* name;
    NSEventType down;
    NSEventType up;
    NSUInteger flags;
    Strings log;
  };
  const SRow rows[] = {{"Alt-click", NSLeftMouseDown, NSLeftMouseUp, NSAlternateKeyMask, {"begin", "set 0.25", "end"}},
                       {"right button", NSRightMouseDown, NSRightMouseUp, 0, {"begin", "set 0.25", "end"}},
                       // The key resets outside any gesture.
                       {"d", 0, 0, 0, {"set outside 0.25"}}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    SKnob shown(files, 5, 1.0f);
    shown.param.GetParamInfo().SetDefault(0.25f);
    Show(shown);
    if (row.down == 0)
    {
      Click();
      shown.Take();
      Key(@"d");
    }
    else
    {
      Mouse(row.down, kMidX, kMidY, row.flags);
      Mouse(row.up, kMidX, kMidY, row.flags);
    }
    EXPECT_EQ(row.log, shown.Take());
    EXPECT_FALSE(shown.param.IsCaptured());
    Root().RemoveChild(shown.knob.get());
  }
}

TEST_F(CGUIImageParamKnobTest, ShowsThePushedStripWhileHeldAndTheDisabledOneWhileDisabled)
{
  SKnob shown(files, 5, 0.25f);
  Show(shown);
  EXPECT_EQ(1, Shown());
  Mouse(NSLeftMouseDown, kMidX, kMidY);
  EXPECT_EQ(kKnobPushedFirst + 1, Shown());
  Mouse(NSLeftMouseDragged, kMidX, kMidY - 15);
  EXPECT_EQ(kKnobPushedFirst + 2, Shown());
  Mouse(NSLeftMouseUp, kMidX, kMidY - 15);
  EXPECT_EQ(2, Shown());
  shown.knob->SetEnabled(false);
  EXPECT_EQ(kKnobDisabledFirst + 2, Shown());
}

TEST_F(CGUIImageParamKnobTest, AStateWithoutAStripShowsNothingInThatState)
{
  Tessel::Testing::CRecordedParam recorded(0.0f, 1.0f);
  CGUIImageParamKnob knob(recorded.param);
  CParamKnobGraphics& drawer = *knob.GetGraphics();
  for (int state : {PushableWidget::kNormal, PushableWidget::kFocus, PushableWidget::kHover})
    drawer.SetStateImage(state, files.Strip(2, 0, true), nullptr);
  drawer.FitSizeToImages();
  knob.SetPosition(kKnobAt);
  Root().AddChild(&knob, false);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(0, Shown());
  Mouse(NSLeftMouseDown, kMidX, kMidY);
  EXPECT_EQ(kRootColor, ShownPixel(kMidX, kMidY));
  Mouse(NSLeftMouseUp, kMidX, kMidY);
  EXPECT_EQ(0, Shown());
  Root().RemoveChild(&knob);
}

// These tests count the knob's fine-edit panel on screen: "RealFocus" runs
// them on a display of their own, where no other program's window made key
// deactivates the application and so orders its panels out.
class CGUIImageParamKnobRealFocusTest : public CGUIImageParamKnobTest
{
};

TEST_F(CGUIImageParamKnobRealFocusTest, ADoubleClickOrKeyEOpensOneDialogAtTheClickOrTheCorner)
{
  SKnob shown(files, 5, 0.5f);
  Show(shown);
  const C2DPoint corner = GUI::GetLightWidgetScreenPosition(*shown.knob);
  C2DPoint click(kMidX - kKnobAt.x, kMidY - kKnobAt.y);
  GUI::LightWidgetPointToScreen(*shown.knob, click);
  ASSERT_NE(corner, click);

  CParamKnobMouseControl& mouse = shown.knob->GetUserMouseTarget();
  for (int i = 0; i < 2; ++i)
  {
    DoubleClick();
    ASSERT_NE(nullptr, mouse.GetFineEditDialog());
    EXPECT_EQ(1, ShownPanels());
    ExpectPlacedAt(click, *mouse.GetFineEditDialog());
    // A continuous parameter, to be typed precisely.
    EXPECT_EQ("0.500000", DialogText(*mouse.GetFineEditDialog()));
  }
  EXPECT_TRUE(shown.param.IsCaptured());

  CParamKnobKeyboardControl& keys = shown.knob->GetUserKeyboardTarget();
  int panels = -1;
  for (NSString* key : {@"e", @"E"})
  {
    Key(key);
    ASSERT_NE(nullptr, keys.GetFineEditDialog());
    ExpectPlacedAt(corner, *keys.GetFineEditDialog());
    // The second key replaces the first key's dialog.
    if (panels != -1)
    {
      EXPECT_EQ(panels, ShownPanels());
    }
    panels = ShownPanels();
  }
}

TEST_F(CGUIImageParamKnobRealFocusTest, DestroyingTheKnobWithItsDialogOpenEndsTheGesture)
{
  SKnob shown(files, 5, 0.5f);
  Show(shown);
  DoubleClick();
  ASSERT_EQ(1, ShownPanels());
  Root().RemoveChild(shown.knob.get());
  shown.knob.reset();
  EXPECT_EQ(0, ShownPanels());
  EXPECT_FALSE(shown.param.IsCaptured());
  // The first click's gesture, then the dialog's.
  EXPECT_EQ((Strings{"begin", "end", "begin", "end"}), shown.Take());
}

// A wheel notch of a given delta, Shift up.
class CWheelNotch : public Tessel::Testing::CFakeEvent
{
public:
  int GetDelta() const override { return delta; }
  int delta = 1;
};

// The knob is the host's root: the toolkit's invalidation of a child, and
// its walk over the tree, are not the knob's to prove.
TEST(CGUIImageParamKnob, ATurnAndItsDrawingAllocateNothing)
{
  Tessel::Testing::CRecordingHost host(C2DSize(100, 100));
  CStripFiles files;
  SKnob shown(files, 64, 0.0f);
  shown.knob->SetHost(&host, nullptr);
  host.invalidated.reserve(16);
  shown.recorder.log.reserve(16);
  Tessel::Testing::CTarget target(kFrame.width, kFrame.height);
  const Graphics::CSimple2DRegion update(C2DRectangle(C2DPoint(), kFrame));
  CWheelNotch notch;
  // Set-up ends with the first drawing.
  shown.knob->GetGraphics()->Draw(*target.surface, &update);
  {
    Tessel::Testing::CAllocationCounter allocations;
    shown.knob->GetUserMouseTarget().OnMouseWheel(notch);
    shown.knob->GetUserKeyboardTarget().PageStep(1);
    shown.knob->GetGraphics()->Draw(*target.surface, &update);
    EXPECT_EQ(0u, allocations.GetCount());
  }
  ASSERT_GE(host.invalidated.size(), 2u);
  EXPECT_EQ("0,0 20x20", Tessel::Testing::RectText(host.invalidated.back()));
  EXPECT_EQ(0xFF000000u | Tessel::Testing::FrameColor(6), target.At(kFrame.width / 2, kFrame.height / 2));
  shown.knob->SetHost(nullptr, nullptr);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
