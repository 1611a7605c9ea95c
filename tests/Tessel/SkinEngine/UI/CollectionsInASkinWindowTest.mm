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
constexpr std::uint32_t kCollectionBackground = 0x000000;
constexpr std::uint32_t kLeft = 0xFF00FF;
constexpr std::uint32_t kCollectionFrames[] = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::uint32_t kItemColor = 0x20A040;

// A 10 x 20 picture at (10, 10), then the items' 20 x 20 knobs in a row.
constexpr int kTop = 10, kSide = 20;
constexpr int kFirstItemX = 20;

// A skin whose collection of knobs, each on a persistent parameter of its
// own item, is changed through the model while the skin runs.
class CCollectionsInASkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WritePicture("knob.png", kSide, 3 * kSide, [](int, int y) { return 0xFF000000u | kCollectionFrames[y / kSide]; });
    WriteColorPicture("left.png", 10, kSide, kLeft);
    SkinWindow().SetHistoryManager(&history);
    ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#000000" width="200" height="60">
        <LAYER_STACK width="200" height="60">
          <ROW h_position="10" v_position="10">
            <IMAGE image="left.png"/>
            <COLLECTION id="band" count="2">
              <PARAM id="$item_id$.gain" min="0" max="10" default="5" persistent="true"/>
              <IMAGE_PARAM_KNOB param_id="$item_id$.gain" image="knob.png" images_count="3"/>
            </COLLECTION>
          </ROW>
          <INVISIBLE_PARAM_BUTTON param_id="band.count" width="1" height="1"/>
        </LAYER_STACK>
      </SKIN>)"));
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_TRUE(TakeAlerts().empty());
  }
  static int ItemX(int index) { return kFirstItemX + kSide * index; }

  // Outlives the skin window, which the fixture's TearDown destroys.
  CCountingHistory history;
};

TEST_F(CCollectionsInASkinWindowTest, ACountChangedThroughTheModelShowsAndRemovesItemsInTheirPlaceOnly)
{
  const CPicture two = Snapshot();
  EXPECT_EQ(two.Pixel(15, kTop + 5), kLeft);
  for (int index : {0, 1})
    EXPECT_EQ(two.Pixel(ItemX(index) + kSide / 2, kTop + kSide / 2), kCollectionFrames[1]) << index;
  EXPECT_EQ(two.Pixel(ItemX(2) + kSide / 2, kTop + kSide / 2), kCollectionBackground);

  Set("band.count", 3.0f);
  ASSERT_TRUE(RunUntilDrawn());
  const CPicture three = Snapshot();
  ASSERT_EQ(three.Width(), two.Width());
  ASSERT_EQ(three.Height(), two.Height());
  const Core::C2DRectangle item(ItemX(2), kTop, kSide, kSide);
  int differing = 0;
  for (int y = 0; y < two.Height(); ++y)
    for (int x = 0; x < two.Width(); ++x)
    {
      const bool inside = x >= item.x && x < item.x + item.width && y >= item.y && y < item.y + item.height;
      if (!inside)
        ASSERT_EQ(three.Pixel(x, y), two.Pixel(x, y)) << x << ", " << y;
      else if (three.Pixel(x, y) != two.Pixel(x, y))
        ++differing;
    }
  EXPECT_EQ(differing, kSide * kSide) << "the new knob covers its place";

  Set("band.count", 2.0f);
  ASSERT_TRUE(RunUntilDrawn());
  const CPicture back = Snapshot();
  for (int y = 0; y < two.Height(); ++y)
    for (int x = 0; x < two.Width(); ++x)
      ASSERT_EQ(back.Pixel(x, y), two.Pixel(x, y)) << x << ", " << y;
  EXPECT_EQ(Find<IParamObject>("band[2].gain"), nullptr);
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(CCollectionsInASkinWindowTest, ADragOnAnItemsKnobMakesOneHistoryRecord)
{
  Set("band.count", 3.0f);
  ASSERT_TRUE(RunUntilDrawn());
  const int x = ItemX(2) + kSide / 2;
  const int y = kTop + kSide / 2;
  // 60 pixels sweep the range: 30 up take it from the middle to the top.
  Mouse(NSLeftMouseDown, x, y);
  Mouse(NSLeftMouseDragged, x, y - 10);
  Mouse(NSLeftMouseDragged, x, y - 30);
  Mouse(NSLeftMouseUp, x, y - 30);
  EXPECT_EQ(Value("band[2].gain"), 10.0f);
  EXPECT_EQ(Value("band[1].gain"), 5.0f);
  EXPECT_EQ(history.records, 1);
}

// A collection's content is skin: in the build pass the handler, not the
// model alone, takes both COLLECTION and FOREACH, and their items build the
// widgets of their content, here in a skin window as the editor runs it.
class CCollectionsAndForEachInASkinWindowTest : public Testing::CSkinWindowTest
{
};

TEST_F(CCollectionsAndForEachInASkinWindowTest, CollectionAndForEachBuildTheWidgetsOfTheirItems)
{
  WriteColorPicture("bg.png", 40, 30, kItemColor);
  const struct
  {
    const char* name;
    const char* content;
  } rows[] = {
    {"COLLECTION", R"(<COLLECTION id="c" count="2"><IMAGE image="bg.png"/></COLLECTION>)"},
    {"FOREACH", R"(<COLLECTION id="c" count="2"/><FOREACH id="f" collection_id="c"><IMAGE image="bg.png"/></FOREACH>)"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(LoadSkinText(std::string(R"(<SKIN background_color="#000000" width="200" height="100">)"
                                         R"(<LAYER_STACK width="200" height="100"><ROW h_position="0" v_position="0">)") +
                             row.content + "</ROW></LAYER_STACK></SKIN>"));
    EXPECT_TRUE(TakeAlerts().empty());
    ASSERT_TRUE(RunUntilDrawn());
    const CPicture picture = Snapshot();
    EXPECT_EQ(picture.Pixel(20, 15), kItemColor) << "the first item's picture";
    EXPECT_EQ(picture.Pixel(60, 15), kItemColor) << "the second item's, beside it";
    EXPECT_EQ(picture.Pixel(100, 15), kCollectionBackground);
    CloseView();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
