#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Serialization/CIncrementalHistoryManager.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine {
namespace {

// Colours of the pictures (0xRRGGBB).
constexpr std::uint32_t kMeterBackground = 0x000000;
constexpr std::uint32_t kMeterFrames[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
constexpr std::uint32_t kBar = 0x404040;
constexpr std::uint32_t kMeterSelected = 0xC0C0C0;

// Where the skin places its widgets, each at its top-left corner.
constexpr int kMeterX = 10, kMeterY = 10, kFrameSide = 10;
constexpr int kBarX = 30, kBarY = 10, kBarLength = 50;
constexpr int kScratchX = 60, kScratchY = 10, kScratchSide = 60;
constexpr int kPadX = 130, kPadY = 10, kPadWidth = 61;
constexpr int kZoomX = 10, kZoomY = 80;

// The skin: a strip meter and a linear meter on "drive" and "level", a
// scratch pad on the persistent "x" and "y" sweeping them in 100 pixels, an
// XY pad on "px" and "py", and a zoom pad writing "zx", "zy", "ox" and "oy"
// (a graph would follow them).
constexpr char kSkin[] = R"(<SKIN background_color="#000000" width="220" height="150">
    <PARAM id="drive" min="0" max="3" default="1"/>
    <PARAM id="level" min="0" max="1" default="0.25"/>
    <PARAM id="x" min="0" max="1" default="0.5" persistent="true"/>
    <PARAM id="y" min="0" max="1" default="0.5" persistent="true"/>
    <PARAM id="px" min="0" max="1" default="0"/>
    <PARAM id="py" min="0" max="1" default="0"/>
    <PARAM id="zx" min="1" max="8" default="1"/>
    <PARAM id="zy" min="1" max="8" default="1"/>
    <PARAM id="ox" min="0" max="1" default="0"/>
    <PARAM id="oy" min="0" max="1" default="0"/>
    <LAYER_STACK width="220" height="150">
      <IMAGE_PARAM_METER param_id="drive" image="strip.png" images_count="4" h_position="10" v_position="10"/>
      <IMAGE_PARAM_LINEAR_METER param_id="level" image="bar.png" image_selected="selected.png"
                                h_position="30" v_position="10"/>
      <XYZ_PARAM_SCRATCH_PAD id="pad" x_param_id="x" y_param_id="y" x_pixel_range="100" y_pixel_range="100"
                             width="60" height="60" h_position="60" v_position="10"/>
      <XY_PARAM_PAD x_param_id="px" y_param_id="py" width="61" height="41" h_position="130" v_position="10"/>
      <XY_ZOOM_SELECT_PAD id="zoom" x_zoom_param_id="zx" y_zoom_param_id="zy" x_offset_param_id="ox"
                          y_offset_param_id="oy" color="#00FFFF" width="100" height="60"
                          h_position="10" v_position="80"/>
    </LAYER_STACK>
  </SKIN>)";

// Meters and pads of a skin loaded into a skin window, fed through the
// model and moved through the window. The window's history records its
// state; the first record is taken once the skin is in.
class CSkinUIMeterAndPadElementsInAWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WritePicture("strip.png", kFrameSide, 4 * kFrameSide,
                 [](int, int y) { return 0xFF000000u | kMeterFrames[y / kFrameSide]; });
    WriteColorPicture("bar.png", 10, kBarLength, kBar);
    WriteColorPicture("selected.png", 10, kBarLength, kMeterSelected);
    history = std::make_unique<Serialization::CIncrementalHistoryManager>(&SkinWindow());
    SkinWindow().SetHistoryManager(history.get());
    const std::string path = WriteSkin(kSkin);
    ISkinModelExposure* exposure = PreParse(path);
    ASSERT_NE(exposure, nullptr);
    // As the editor publishes its objects: names the skin itself does not
    // mention, referred to from outside.
    for (const char* name : {"pad.x_pixel_range", "zoom.x_zoom", "zoom.x_offset"})
      exposure->DeclareReference(name);
    ASSERT_TRUE(Load(path));
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_TRUE(TakeAlerts().empty());
    history->RecordState();
  }

  void TearDown() override
  {
    if (!IsSkipped())
      SkinWindow().SetHistoryManager(nullptr);
    CSkinWindowTest::TearDown();
    history.reset();
  }

  std::uint32_t MeterShows()
  {
    [SkinView() displayIfNeeded];
    return Snapshot().Pixel(kMeterX + kFrameSide / 2, kMeterY + kFrameSide / 2);
  }
  // The selected rows of the bar's middle column, counted from its bottom;
  // -1 when a row shows neither picture.
  int SelectedRows()
  {
    [SkinView() displayIfNeeded];
    const CPicture picture = Snapshot();
    int selected = 0;
    for (int y = 0; y < kBarLength; ++y)
    {
      const std::uint32_t pixel = picture.Pixel(kBarX + 5, kBarY + y);
      if (pixel == kMeterSelected)
        ++selected;
      else if (pixel != kBar)
        return -1;
    }
    // Filled from the bottom: the last row is selected whenever any is.
    if (selected > 0 && picture.Pixel(kBarX + 5, kBarY + kBarLength - 1) != kMeterSelected)
      return -1;
    return selected;
  }
  void Drag(int fromX, int fromY, int toX, int toY)
  {
    Mouse(NSLeftMouseDown, fromX, fromY);
    Mouse(NSLeftMouseDragged, (fromX + toX) / 2, (fromY + toY) / 2);
    Mouse(NSLeftMouseDragged, toX, toY);
    Mouse(NSLeftMouseUp, toX, toY);
  }

  // Outlives the skin window's use of it: TearDown unhooks it first.
  std::unique_ptr<Serialization::CIncrementalHistoryManager> history;
};

TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, BothMetersFollowTheirParametersChangedThroughTheModel)
{
  EXPECT_EQ(MeterShows(), kMeterFrames[1]) << "drive 1 of 0 to 3";
  EXPECT_EQ(SelectedRows(), 13) << "a quarter of 50 rows, rounded half up";
  Set("drive", 3.0f);
  Set("level", 0.8f);
  EXPECT_EQ(MeterShows(), kMeterFrames[3]);
  EXPECT_EQ(SelectedRows(), 40);
  Set("drive", 0.0f);
  Set("level", 0.0f);
  EXPECT_EQ(MeterShows(), kMeterFrames[0]);
  EXPECT_EQ(SelectedRows(), 0);
  EXPECT_EQ(history->GetStatesCount(), 1) << "no gesture, no step";
}

TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, MetersLetClicksThroughAndTakeNoGesture)
{
  const float drive = Value("drive");
  Drag(kMeterX + 5, kMeterY + 5, kMeterX + 5, kMeterY - 5);
  Drag(kBarX + 5, kBarY + 40, kBarX + 5, kBarY + 2);
  EXPECT_EQ(Value("drive"), drive);
  EXPECT_EQ(Value("level"), 0.25f);
  EXPECT_EQ(history->GetStatesCount(), 1);
}

TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, ADragAcrossTheScratchPadMovesXAndYInOneHistoryStep)
{
  const int x = kScratchX + kScratchSide / 2;
  const int y = kScratchY + kScratchSide / 2;
  // 100 pixels sweep each axis: 25 right and 20 up.
  Drag(x, y, x + 25, y - 20);
  EXPECT_FLOAT_EQ(Value("x"), 0.75f);
  EXPECT_FLOAT_EQ(Value("y"), 0.7f);
  EXPECT_EQ(history->GetStatesCount(), 2) << "one step for the whole drag";

  // The published pixel range, written through the model, halves the
  // sweep of the next drag.
  IParamObject* range = Find<IParamObject>("pad.x_pixel_range");
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetValue(), 100.0f);
  range->SetValue(50.0f);
  Drag(x, y, x + 5, y);
  EXPECT_FLOAT_EQ(Value("x"), 0.85f);
  EXPECT_EQ(history->GetStatesCount(), 3);

  history->Undo();
  history->Undo();
  EXPECT_EQ(Value("x"), 0.5f);
  EXPECT_EQ(Value("y"), 0.5f);
}

TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, ThePointerMovingOverTheXYPadWritesBothParameters)
{
  // The pointer comes in: the window tells the pad of its entry first.
  Mouse(NSMouseMoved, kPadX + 30, kPadY + 20);
  // Across the 61 pixels x runs from 0 to 1; up the 41 rows, y does.
  Mouse(NSMouseMoved, kPadX + 15, kPadY + 30);
  EXPECT_FLOAT_EQ(Value("px"), 0.25f);
  const float py = Value("py");
  EXPECT_NEAR(py, 0.25f, 1.5f / 40) << "within the row the window reports for the pointer";
  Mouse(NSMouseMoved, kPadX + 45, kPadY + 10);
  EXPECT_FLOAT_EQ(Value("px"), 0.75f);
  EXPECT_FLOAT_EQ(Value("py"), py + 0.5f) << "20 rows up";
  // Outside the pad nothing changes.
  Mouse(NSMouseMoved, kPadX + kPadWidth + 5, kPadY + 5);
  EXPECT_FLOAT_EQ(Value("px"), 0.75f);
  EXPECT_EQ(history->GetStatesCount(), 1) << "hovering is no gesture";
}

TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, ARectangleDraggedOverTheZoomPadSetsItsZoomsAndOffsetsInOneStep)
{
  // Half the width and half the height (the pixels from press to release),
  // right of the middle and above it: both axes zoom by 2 towards it.
  Mouse(NSLeftMouseDown, kZoomX + 30, kZoomY + 10);
  Mouse(NSLeftMouseDragged, kZoomX + 79, kZoomY + 39);
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_EQ(Snapshot().Pixel(kZoomX + 30, kZoomY + 25), 0x00FFFFu) << "the selection's outline";
  Mouse(NSLeftMouseUp, kZoomX + 79, kZoomY + 39);
  EXPECT_EQ(Value("zx"), 2.0f);
  EXPECT_EQ(Value("zy"), 2.0f);
  EXPECT_GT(Value("ox"), 0.5f);
  EXPECT_LT(Value("ox"), 1.0f);
  EXPECT_GT(Value("oy"), 0.5f);
  EXPECT_LT(Value("oy"), 1.0f);
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_EQ(Snapshot().Pixel(kZoomX + 30, kZoomY + 25), kMeterBackground) << "released: no outline";

  // The right button zooms back out, in a step of its own.
  Mouse(NSRightMouseDown, kZoomX + 50, kZoomY + 30);
  Mouse(NSRightMouseUp, kZoomX + 50, kZoomY + 30);
  EXPECT_EQ(Value("zx"), 1.0f);
  EXPECT_EQ(Value("ox"), 0.0f);
  EXPECT_EQ(history->GetStatesCount(), 1) << "none of the four is persistent: nothing to record";
}

// The view the zoom pad starts from is its x control's zoom and offset,
// which a skin may write through the model with anything at all.
TEST_F(CSkinUIMeterAndPadElementsInAWindowTest, AZoomPadStartingFromAViewWrittenAsNonsenseStillZoomsWithinItsParameters)
{
  IParamObject* zoom = Find<IParamObject>("zoom.x_zoom");
  IParamObject* offset = Find<IParamObject>("zoom.x_offset");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(offset, nullptr);
  const float inf = std::numeric_limits<float>::infinity();
  for (const float bad : {std::nanf(""), inf, -inf, -5.0f, 1e30f})
  {
    SCOPED_TRACE(bad);
    zoom->SetValue(bad);
    offset->SetValue(bad);
    Mouse(NSLeftMouseDown, kZoomX + 10, kZoomY + 10);
    Mouse(NSLeftMouseDragged, kZoomX + 60, kZoomY + 40);
    Mouse(NSLeftMouseUp, kZoomX + 60, kZoomY + 40);
    for (const char* id : {"zx", "zy", "ox", "oy"})
    {
      SCOPED_TRACE(id);
      IParamObject* param = Find<IParamObject>(id);
      ASSERT_NE(param, nullptr);
      EXPECT_GE(param->GetValue(), param->GetInfo().GetMin());
      EXPECT_LE(param->GetValue(), param->GetInfo().GetMax());
    }
    ASSERT_TRUE(RunUntilDrawn());
    // Back to the default view for the next round.
    Mouse(NSRightMouseDown, kZoomX + 50, kZoomY + 30);
    Mouse(NSRightMouseUp, kZoomX + 50, kZoomY + 30);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
