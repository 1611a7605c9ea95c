#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/UI/CCountingHistory.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine {
namespace {

using Testing::CCountingHistory;

// Colours of the pictures (0xRRGGBB).
constexpr std::uint32_t kBackground = 0x000000;
constexpr std::uint32_t kFrames[] = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::uint32_t kTrack = 0x404040;
constexpr std::uint32_t kSelected = 0xC0C0C0;
constexpr std::uint32_t kThumb = 0xFFFF00;

// Where the skin places its widgets.
constexpr int kKnobX = 10, kKnobY = 10, kKnobSide = 20;
constexpr int kSliderX = 60, kSliderY = 10;
constexpr int kTileX = 100, kTileY = 10, kTileWidth = 30, kTileHeight = 20;
// A 10 x 50 track and a 10 x 6 thumb centred on it: the thumb sticks out
// 2 pixels above the track and 3 below; its centre travels 49 pixels.
constexpr int kTrackLength = 50;
constexpr int kThumbHeight = 6;
constexpr int kThumbAbove = 2;

// The tile's pixel (x, y): four colours by quadrant of a 4 x 4 picture.
std::uint32_t TilePixel(int x, int y)
{
  static constexpr std::uint32_t kQuadrants[] = {0xFF8000, 0x0080FF, 0x80FF00, 0xFF0080};
  return kQuadrants[(x % 4) / 2 + 2 * ((y % 4) / 2)];
}

class CSkinUIKnobElementsInAWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WritePicture("knob.png", kKnobSide, 3 * kKnobSide,
                 [](int, int y) { return 0xFF000000u | kFrames[y / kKnobSide]; });
    WriteColorPicture("track.png", 10, kTrackLength, kTrack);
    WriteColorPicture("selected.png", 10, kTrackLength, kSelected);
    WriteColorPicture("thumb.png", 10, kThumbHeight, kThumb);
    WritePicture("tile.png", 4, 4, [](int x, int y) { return 0xFF000000u | TilePixel(x, y); });
    SkinWindow().SetHistoryManager(&history);
    ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#000000" width="200" height="100">
        <MODEL>
          <PARAM id="gain" min="0" max="10" default="5" persistent="true"/>
          <PARAM id="pan" min="0" max="1" default="0.25" persistent="true"/>
        </MODEL>
        <LAYER_STACK width="200" height="100">
          <IMAGE_PARAM_KNOB param_id="gain" image="knob.png" image_focus="knob.png" image_hover="knob.png"
                            images_count="3" h_position="10" v_position="10"/>
          <IMAGE_PARAM_SLIDER param_id="pan" image="track.png" image_selected="selected.png" thumb_image="thumb.png"
                              h_position="60" v_position="10"/>
          <IMAGE image="tile.png" repeat="true" width="30" height="20" h_position="100" v_position="10"/>
        </LAYER_STACK>
      </SKIN>)"));
    ASSERT_TRUE(RunUntilDrawn());
  }
  float Value(const char* id)
  {
    IParamObject* param = Find<IParamObject>(id);
    return param != nullptr ? param->GetValue() : -1.0f;
  }
  std::uint32_t KnobShows() { return Snapshot().Pixel(kKnobX + kKnobSide / 2, kKnobY + kKnobSide / 2); }
  // The first row of the slider's column that shows the thumb, from the
  // slider's top; -1 when none does.
  int ThumbTop()
  {
    const CPicture picture = Snapshot();
    for (int y = 0; y < kTrackLength + kThumbHeight; ++y)
      if (picture.Pixel(kSliderX + 5, kSliderY + y) == kThumb)
        return y;
    return -1;
  }
  // Where the thumb's top lies at a position: its centre travels the
  // track's rows from the bottom one up, rounded half up, and lies
  // kThumbAbove below the thumb's top as the track does below the slider's.
  static int ThumbTopAt(float position)
  {
    return static_cast<int>((kTrackLength - 1) * (1.0f - position) + 0.5f);
  }

  // Outlives the skin window, which the fixture's TearDown destroys.
  CCountingHistory history;
};

TEST_F(CSkinUIKnobElementsInAWindowTest, TheKnobAndTheSliderShowTheirParametersAndTheTileRepeatsItsPicture)
{
  EXPECT_EQ(KnobShows(), kFrames[1]) << "gain 5 of 0 to 10: the middle frame";
  EXPECT_EQ(ThumbTop(), ThumbTopAt(0.25f));
  const CPicture picture = Snapshot();
  // The track is selected below the thumb and plain above it.
  EXPECT_EQ(picture.Pixel(kSliderX + 5, kSliderY + kThumbAbove + kTrackLength - 1), kSelected);
  EXPECT_EQ(picture.Pixel(kSliderX + 5, kSliderY + kThumbAbove), kTrack);
  for (int y = 0; y < kTileHeight; ++y)
    for (int x = 0; x < kTileWidth; ++x)
      ASSERT_EQ(picture.Pixel(kTileX + x, kTileY + y), TilePixel(x, y)) << x << ", " << y;
  EXPECT_EQ(picture.Pixel(kTileX + kTileWidth, kTileY), kBackground);
  EXPECT_EQ(picture.Pixel(kTileX, kTileY + kTileHeight), kBackground);
}

TEST_F(CSkinUIKnobElementsInAWindowTest, AVerticalDragOnTheKnobMovesItsParameterInOneHistoryStep)
{
  const int x = kKnobX + kKnobSide / 2;
  const int y = kKnobY + kKnobSide / 2;
  // 60 pixels sweep the range: 30 up take it from the middle to the top.
  Mouse(NSLeftMouseDown, x, y);
  Mouse(NSLeftMouseDragged, x, y - 10);
  Mouse(NSLeftMouseDragged, x, y - 30);
  Mouse(NSLeftMouseUp, x, y - 30);
  EXPECT_EQ(Value("gain"), 10.0f);
  EXPECT_EQ(history.records, 1);
  // Pressed, the knob took the focus, whose strip is the same.
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_EQ(KnobShows(), kFrames[2]);
}

TEST_F(CSkinUIKnobElementsInAWindowTest, TheSlidersThumbFollowsAParameterChangedThroughTheModel)
{
  IParamObject* pan = Find<IParamObject>("pan");
  ASSERT_NE(pan, nullptr);
  pan->SetValue(0.75f);
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_EQ(ThumbTop(), ThumbTopAt(0.75f));
  EXPECT_EQ(history.records, 0) << "no gesture, no step";
}

} // namespace
} // namespace Tessel::SkinEngine
