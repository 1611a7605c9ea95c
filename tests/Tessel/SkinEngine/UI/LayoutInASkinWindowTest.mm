#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine::Testing {
namespace {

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

  // Loads a skin of that content; its alerts are kept.
  bool Load(const std::string& content, const std::string& skinAttributes = "")
  {
    const bool loaded = LoadSkinText(R"(<SKIN background_color="#ffffff" width="200" height="100" )"
                                     R"(internal_v_align="top" )" +
                                     skinAttributes + ">" + content + "</SKIN>");
    alerts = TakeAlerts();
    return loaded;
  }
  // The texts of the last load's alerts.
  std::string Report() const
  {
    std::string report;
    for (const CShownAlert& alert : alerts)
      report += alert.text + "\n";
    return report;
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
  // What the skin shows once drawn.
  CPicture DrawnPicture()
  {
    EXPECT_TRUE(RunUntilDrawn());
    return Snapshot();
  }
  SRect Drawn(std::uint32_t rgb) { return Find(DrawnPicture(), rgb); }

  // The frames of every shown view inside the skin window's, in its
  // coordinates (y down).
  std::vector<SRect> Views()
  {
    std::vector<SRect> rects;
    NSView* root = SkinView();
    CollectViews(root, root, rects);
    return rects;
  }

  std::vector<CShownAlert> alerts;

private:
  static void CollectViews(NSView* root, NSView* view, std::vector<SRect>& rects)
  {
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
    {
      NSView* child = [subviews objectAtIndex:i];
      if ([child isHidden])
        continue;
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
      </COLUMN>)")) << Report();
  const CPicture picture = DrawnPicture();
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
      </LAYER_STACK>)")) << Report();
  const CPicture picture = DrawnPicture();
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
      </TABLE>)")) << Report();
  const CPicture picture = DrawnPicture();
  EXPECT_EQ(Find(picture, kRed), (SRect{5, 0, 20, 10}));
  EXPECT_EQ(Find(picture, kGreen), (SRect{30, 5, 20, 10}));
  EXPECT_EQ(Find(picture, kBlue), (SRect{0, 54, 30, 6}));
  EXPECT_EQ(Find(picture, kYellow), (SRect{42, 60, 8, 8}));
}

TEST_F(LayoutInASkinWindowTest, TheModelHidesGroupsAndWidgetsAndTheSkinFollowsAtOnce)
{
  // Links drive the column's display and the native box's visibility, a
  // formula over the same switch the blue widget's.
  ASSERT_TRUE(Load(R"(
      <PARAM id="show" min="0" max="1" default="1"/>
      <FORMULA_PARAM id="hide" formula="1-show" min="0" max="1"/>
      <PARAM_LINK from="show" to="box.display"/>
      <PARAM_LINK from="show" to="field.visible"/>
      <PARAM_LINK from="hide" to="blue.visible"/>
      <ROW h_align="left">
        <COLUMN id="box"><IMAGE image="red20x10.png"/></COLUMN>
        <IMAGE image="green20x10.png"/>
        <IMAGE id="blue" image="blue10x10.png"/>
        <TEXT_EDIT_BOX id="field" width="40" height="10"/>
      </ROW>)")) << Report();
  const SRect field{50, 0, 40, 10};
  EXPECT_EQ(Drawn(kRed), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 20, 10}));
  EXPECT_EQ(Drawn(kBlue).width, 0);
  EXPECT_TRUE(Contains(Views(), field));

  Set("show", 0.0f);
  EXPECT_EQ(Value("box.display"), 0.0f);
  // Laid out before anything ran: the row closes up, the blue takes the
  // place it kept, now shown; the box is hidden where it moved.
  const CPicture hidden = Snapshot();
  EXPECT_EQ(Find(hidden, kRed).width, 0);
  EXPECT_EQ(Find(hidden, kGreen), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Find(hidden, kBlue), (SRect{20, 0, 10, 10}));
  for (const SRect& view : Views())
    EXPECT_FALSE(view.width == field.width && view.height == field.height) << view;
  EXPECT_EQ(Drawn(kGreen), (SRect{0, 0, 20, 10}));

  Set("show", 1.0f);
  EXPECT_EQ(Drawn(kRed), (SRect{0, 0, 20, 10}));
  EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 20, 10}));
  EXPECT_EQ(Drawn(kBlue).width, 0);
  EXPECT_TRUE(Contains(Views(), field));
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
                     c.skin)) << Report();
    EXPECT_EQ(Drawn(kRed), (SRect{0, 5, 20, 10}));
    EXPECT_EQ(Drawn(kGreen), (SRect{20, 0, 10, 20}));
    const std::vector<SRect> views = Views();
    EXPECT_EQ(Contains(views, {0, 5, 20, 10}), c.redOwnView);
    EXPECT_EQ(Contains(views, {20, 0, 10, 20}), c.greenOwnView);
    // The native box takes its place in the row in every case.
    EXPECT_TRUE(Contains(views, {30, 2, 40, 16}));
  }
}

TEST_F(LayoutInASkinWindowTest, AWidgetBeforeATablesFirstRowFailsTheSkinWithAMessageAndLeaksNothing)
{
  EXPECT_FALSE(Load(R"(
      <TABLE h_align="left">
        <IMAGE image="red20x10.png"/>
        <TABLE_ROW><IMAGE image="green20x10.png"/></TABLE_ROW>
      </TABLE>)"));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].text.find("Cannot place IMAGE element in a TABLE before its first TABLE_ROW."),
            std::string::npos)
    << alerts[0].text;
}

TEST_F(LayoutInASkinWindowTest, HostileSizesAndRatiosLoadAndLeaveTheirNeighbourInPlace)
{
  const char* const fragments[] = {
    R"(<ROW width="99999999999999" height="-99999999999999" margin="-2147483648" spacing="2147483647">)"
    R"(<IMAGE image="blue10x10.png"/><IMAGE image="blue10x10.png"/></ROW>)",
    R"(<IMAGE image="blue10x10.png" repeat="true" width="1e40%" height="-1e40%" flex="nan"/>)",
    R"(<IMAGE image="blue10x10.png" repeat="true" width="nan%" height="inf%" flex="1e40" )"
    R"(h_position="-99999999999999" v_position="99999999999999"/>)",
    R"(<TABLE h_spacing="-2147483648" v_spacing="2147483647" margin="2147483647" width="-5" height="1e9">)"
    R"(<TABLE_ROW height="-1e40%"><IMAGE image="blue10x10.png"/><CELL width="99999999999999"/></TABLE_ROW>)"
    R"(<TABLE_ROW height="99999999999999"/><TABLE_ROW height="nan%"/></TABLE>)",
  };
  for (const char* mode : {"", R"(light_mode="false")"})
    for (const char* fragment : fragments)
    {
      SCOPED_TRACE(std::string(mode) + " " + fragment);
      NewSkinWindow();
      ASSERT_TRUE(Load(std::string(R"(<COLUMN h_align="left" flex="1e40">)"
                                   R"(<IMAGE image="red20x10.png" h_align="left"/>)") +
                         fragment + "</COLUMN>",
                       mode)) << Report();
      EXPECT_EQ(Drawn(kRed), (SRect{0, 0, 20, 10}));
    }
}

TEST_F(LayoutInASkinWindowTest, AWidgetTakesTheMouseByItsDefaultUnlessItsAttributeSaysOtherwise)
{
  // A knob, sensitive by default, under a picture, insensitive by default.
  WritePicture("knob.png", 20, 60, [](int, int y) { return 0xFF000000u | (y < 20 ? kRed : y < 40 ? kGreen : kBlue); });
  struct SCase
  {
    const char* knob;
    const char* cover;
    bool turns;
  };
  const SCase cases[] = {
    {"", "", true},
    {"", R"(mouse_sensitive="true")", false},
    {"", R"(mouse_sensitive="yes")", true},
    {R"(mouse_sensitive="false")", "", false},
    {R"(mouse_sensitive="no")", "", true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.knob) + " / " + c.cover);
    NewSkinWindow();
    ASSERT_TRUE(Load(std::string(R"(
        <PARAM id="gain" min="0" max="10" default="5"/>
        <LAYER_STACK width="40" height="40" h_align="left">
          <IMAGE_PARAM_KNOB param_id="gain" image="knob.png" images_count="3" h_position="10" v_position="10" )") +
                     c.knob + R"(/>
          <IMAGE image="yellow8x8.png" repeat="true" width="20" height="20" h_position="10" v_position="10" )" +
                     c.cover + R"(/>
        </LAYER_STACK>)")) << Report();
    ASSERT_TRUE(RunUntilDrawn());
    // 60 pixels sweep the range: 30 up take it from the middle to the top.
    Mouse(NSLeftMouseDown, 20, 20);
    Mouse(NSLeftMouseDragged, 20, 10);
    Mouse(NSLeftMouseDragged, 20, -10);
    Mouse(NSLeftMouseUp, 20, -10);
    EXPECT_EQ(Value("gain"), c.turns ? 10.0f : 5.0f);
  }
}

} // namespace
} // namespace Tessel::SkinEngine::Testing
