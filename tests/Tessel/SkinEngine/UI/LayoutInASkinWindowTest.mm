#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine::Testing {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;

struct SRect
{
  int x, y, width, height;
  bool operator==(const SRect& other) const
  {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

std::ostream& operator<<(std::ostream& out, const SRect& r)
{
  return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

// Skins on white whose top-level elements say h_align="left": their
// content starts at the top-left corner. The pictures are plain colours of
// the sizes their names say.
class LayoutInASkinWindowTest : public CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WriteColorPicture("red20x10.png", 20, 10, kRed);
    WriteColorPicture("green10x20.png", 10, 20, kGreen);
    WriteColorPicture("green20x10.png", 20, 10, kGreen);
    WriteColorPicture("blue30x6.png", 30, 6, kBlue);
    WriteColorPicture("blue10x10.png", 10, 10, kBlue);
    WriteColorPicture("yellow8x8.png", 8, 8, kYellow);
  }

  bool Load(const std::string& content, const std::string& skinAttributes = "")
  {
    return LoadSkinText(R"(<SKIN background_color="#ffffff" width="200" height="100" )"
                        R"(internal_v_align="top" )" +
                        skinAttributes + ">" + content + "</SKIN>");
  }

  // The box around the pixels of one colour, empty (width 0) when none.
  static SRect Find(const CPicture& picture, std::uint32_t rgb)
  {
    int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) == rgb)
        {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < 0)
      return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
  }
  SRect Drawn(std::uint32_t rgb)
  {
    EXPECT_TRUE(RunUntilDrawn());
    return Find(Snapshot(), rgb);
  }

  // The frames of every view inside the skin window's, in its coordinates
  // (y down).
  std::vector<SRect> Views()
  {
    std::vector<SRect> rects;
    NSView* root = SkinView();
    CollectViews(root, root, rects);
    return rects;
  }

private:
  static void CollectViews(NSView* root, NSView* view, std::vector<SRect>& rects)
  {
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
    {
      NSView* child = [subviews objectAtIndex:i];
      NSRect frame = [root convertRect:[child bounds] fromView:child];
      if (![root isFlipped])
        frame.origin.y = NSHeight([root bounds]) - NSMaxY(frame);
      rects.push_back({int(NSMinX(frame)), int(NSMinY(frame)), int(NSWidth(frame)), int(NSHeight(frame))});
      CollectViews(root, child, rects);
    }
  }
};

bool Contains(const std::vector<SRect>& rects, const SRect& rect)
{
  return std::find(rects.begin(), rects.end(), rect) != rects.end();
}

TEST_F(LayoutInASkinWindowTest, NestedRowsAndColumnsPlaceTheirWidgetsWhereTheirOptionsSay)
{
  // The column is 41 wide: its widest row (33) and two margins of 4.
  ASSERT_TRUE(Load(R"(
      <COLUMN margin="4" spacing="2" h_align="left">
        <ROW spacing="3">
          <IMAGE image="red20x10.png"/>
          <IMAGE image="green10x20.png"/>
        </ROW>
        <ROW>
          <IMAGE image="blue30x6.png"/>
        </ROW>
        <IMAGE image="yellow8x8.png" h_align="right"/>
      </COLUMN>)"));
  const CPicture picture = [&] {
    EXPECT_TRUE(RunUntilDrawn());
    return Snapshot();
  }();
  EXPECT_EQ(Find(picture, kRed), (SRect{4, 9, 20, 10}));
  EXPECT_EQ(Find(picture, kGreen), (SRect{27, 4, 10, 20}));
  EXPECT_EQ(Find(picture, kBlue), (SRect{5, 26, 30, 6}));
  EXPECT_EQ(Find(picture, kYellow), (SRect{29, 34, 8, 8}));
}

TEST_F(LayoutInASkinWindowTest, PositionsRatiosAndFlexShareARow)
{
  // 100 wide: a quarter for the red, the rest after it to the flexible
  // green; the blue placed by position over them, the yellow at the end.
  ASSERT_TRUE(Load(R"(
      <LAYER_STACK width="100" height="40" h_align="left">
        <ROW width="100" height="10" internal_h_align="left">
          <IMAGE image="red20x10.png" repeat="true" width="25%" height="10"/>
          <IMAGE image="green20x10.png" repeat="true" flex="1" height="10"/>
        </ROW>
        <IMAGE image="blue10x10.png" h_position="60" v_position="20"/>
        <IMAGE image="yellow8x8.png" h_align="right" v_align="bottom"/>
      </LAYER_STACK>)"));
  const CPicture picture = [&] {
    EXPECT_TRUE(RunUntilDrawn());
    return Snapshot();
  }();
  EXPECT_EQ(Find(picture, kRed), (SRect{0, 15, 25, 10}));
  EXPECT_EQ(Find(picture, kGreen), (SRect{25, 15, 75, 10}));
  EXPECT_EQ(Find(picture, kBlue), (SRect{60, 20, 10, 10}));
  EXPECT_EQ(Find(picture, kYellow), (SRect{92, 32, 8, 8}));
}

TEST_F(LayoutInASkinWindowTest, ATableGivesItsRowsTheirHeightsAndARatioRowItsShare)
{
  // Rows of 20, 50% of 80 and the content's 8; columns of 30 and 20.
  ASSERT_TRUE(Load(R"(
      <TABLE width="100" height="80" h_align="left" internal_h_align="left" internal_v_align="top">
        <TABLE_ROW height="20">
          <IMAGE image="red20x10.png" v_align="top"/>
          <IMAGE image="green20x10.png"/>
        </TABLE_ROW>
        <TABLE_ROW height="50%">
          <IMAGE image="blue30x6.png" v_align="bottom"/>
        </TABLE_ROW>
        <TABLE_ROW>
          <CELL/>
          <IMAGE image="yellow8x8.png" h_align="right"/>
        </TABLE_ROW>
      </TABLE>)"));
  const CPicture picture = [&] {
    EXPECT_TRUE(RunUntilDrawn());
    return Snapshot();
  }();
  EXPECT_EQ(Find(picture, kRed), (SRect{5, 0, 20, 10}));
  EXPECT_EQ(Find(picture, kGreen), (SRect{30, 5, 20, 10}));
  EXPECT_EQ(Find(picture, kBlue), (SRect{0, 54, 30, 6}));
  EXPECT_EQ(Find(picture, kYellow), (SRect{42, 60, 8, 8}));
}

TEST_F(LayoutInASkinWindowTest, TheModelHidesAGroupAndAWidgetAndTheSkinFollowsAtOnce)
{
  // A link drives the column's display, a formula over the same switch the
  // blue widget's visibility.
  ASSERT_TRUE(Load(R"(
      <PARAM id="show" min="0" max="1" default="1"/>
      <FORMULA_PARAM id="hide" formula="1-show" min="0" max="1"/>
      <PARAM_LINK from="show" to="box.display"/>
      <PARAM_LINK from="hide" to="blue.visible"/>
      <ROW h_align="left">
        <COLUMN id="box"><IMAGE image="red20x10.png"/></COLUMN>
        <IMAGE image="green20x10.png"/>
        <IMAGE id="blue" image="blue10x10.png"/>
      </ROW>)"));
  EXPECT_EQ(Drawn(kRed), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 20, 10}));
  EXPECT_EQ(Drawn(kBlue).width, 0);

  Set("show", 0.0f);
  EXPECT_EQ(Value("box.display"), 0.0f);
  EXPECT_EQ(Drawn(kRed).width, 0);
  // The row closes up; the blue takes its place again, now shown.
  EXPECT_EQ(Drawn(kGreen), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Drawn(kBlue), (SRect{20, 0, 10, 10}));

  Set("show", 1.0f);
  EXPECT_EQ(Drawn(kRed), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 20, 10}));
  EXPECT_EQ(Drawn(kBlue).width, 0);
}

TEST_F(LayoutInASkinWindowTest, LightWidgetsShareTheirHostsViewUnlessTheyAskForOneOfTheirOwn)
{
  struct SCase
  {
    const char* name;
    const char* skin;
    const char* green;
    bool redOwnView, greenOwnView;
  };
  const SCase cases[] = {
    {"in the host", "", "", false, false},
    {"system widget", "", R"(system_widget="true")", false, true},
    {"light mode off", R"(light_mode="false")", "", true, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    NewSkinWindow();
    ASSERT_TRUE(Load(std::string(R"(
        <ROW h_align="left">
          <IMAGE image="red20x10.png"/>
          <IMAGE image="green10x20.png" )") + c.green + R"(/>
          <TEXT_EDIT_BOX width="40" height="16"/>
        </ROW>)",
                     c.skin));
    EXPECT_EQ(Drawn(kRed), (SRect{0, 5, 20, 10}));
    EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 10, 20}));
    const std::vector<SRect> views = Views();
    EXPECT_EQ(Contains(views, {0, 5, 20, 10}), c.redOwnView);
    EXPECT_EQ(Contains(views, {20, 0, 10, 20}), c.greenOwnView);
    // The native box takes its place in the row in every case.
    EXPECT_TRUE(Contains(views, {30, 2, 40, 16}));
  }
}

} // namespace
} // namespace Tessel::SkinEngine::Testing
