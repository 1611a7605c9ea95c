#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/Controls/CParamViewer.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/TValue.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "widgets/CGUIImageParamLinearMeterGraphics.h"
#include "widgets/CSkinParamLinearSliderGraphics.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using GUI::IWidgetBase;
using Tessel::Testing::CTarget;
using Tessel::Testing::PlacePicture;

// Picture tags: the pixel's blue byte tells which image it comes from, red
// and green its place in that image.
constexpr std::uint8_t kPlain = 1;
constexpr std::uint8_t kSelected = 2;
constexpr std::uint8_t kMeterThumb = 3;

std::uint32_t Placed(int x, int y, std::uint8_t tag)
{
  return 0xFF000000u | std::uint32_t(x & 255) << 16 | std::uint32_t(y & 255) << 8 | tag;
}

// A bar with a thumb as the skin builds it: images at the normal state's
// index, both drawers sized to their images, the drawer to what it needs.
struct SBarShape
{
  bool horizontal;
  C2DSize bar;
  int start;
  int end;
  C2DSize thumb; // (0, 0): no thumb image
};

template <typename Drawer>
struct TMeter
{
  explicit TMeter(const SBarShape& shape, IWidgetBase::EWidgetState initial = IWidgetBase::kStateNormal)
    : state(initial)
  {
    param.GetParamInfo().SetMax(1.0f);
    plain = PlacePicture(shape.bar.width, shape.bar.height, kPlain);
    selected = PlacePicture(shape.bar.width, shape.bar.height, kSelected);
    CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
    bar.SetHorizontal(shape.horizontal);
    bar.SetStartMargin(shape.start);
    bar.SetEndMargin(shape.end);
    bar.GetEmptyCatalog().SetImage(1, *plain, nullptr);
    bar.GetFilledCatalog().SetImage(1, *selected, nullptr);
    if (shape.thumb.width > 0)
    {
      thumb = PlacePicture(shape.thumb.width, shape.thumb.height, kMeterThumb);
      drawer.GetThumbDrawer().GetCatalog().SetImage(1, *thumb, nullptr);
    }
    bar.AdjustSizeToImages();
    drawer.GetThumbDrawer().AdjustSizeToImages();
    drawer.OnStateChanged();
    drawer.OnPositionChanged();
    drawer.SetSize(drawer.GetRequiredSize());
  }

  Objects::CCaptureParam param;
  Controls::CParamViewer viewer{param};
  Core::TValue<IWidgetBase::EWidgetState> state;
  std::unique_ptr<Graphics::ISharedImage> plain;
  std::unique_ptr<Graphics::ISharedImage> selected;
  std::unique_ptr<Graphics::ISharedImage> thumb;
  Drawer drawer{viewer, state};
};

using CMeter = TMeter<CGUIImageParamLinearMeterGraphics>;

// Every pixel of the drawer drawn on a cleared surface: the thumb's picture
// at its place, else the bar's (either set) at its place, else nothing.
void ExpectPlacement(CMeter& meter, const C2DPoint& background, const C2DPoint& thumbAt)
{
  const C2DSize size = meter.drawer.GetSize();
  const C2DSize bar = meter.drawer.GetBarDrawer().GetSize();
  const C2DSize thumb = meter.thumb != nullptr ? meter.thumb->GetSize() : C2DSize();
  CTarget target(size.width, size.height);
  meter.drawer.Draw(*target.surface, nullptr);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
    {
      const int inThumbX = x - thumbAt.x, inThumbY = y - thumbAt.y;
      const int inBarX = x - background.x, inBarY = y - background.y;
      const std::uint32_t pixel = target.At(x, y);
      if (inThumbX >= 0 && inThumbY >= 0 && inThumbX < thumb.width && inThumbY < thumb.height)
        ASSERT_EQ(Placed(inThumbX, inThumbY, kMeterThumb), pixel) << "thumb at " << x << "," << y;
      else if (inBarX >= 0 && inBarY >= 0 && inBarX < bar.width && inBarY < bar.height)
        ASSERT_TRUE(pixel == Placed(inBarX, inBarY, kPlain) || pixel == Placed(inBarX, inBarY, kSelected))
          << "bar at " << x << "," << y << ": " << std::hex << pixel;
      else
        ASSERT_EQ(0u, pixel) << "outside both at " << x << "," << y;
    }
}

TEST(TGUISkinParamLinearMeterGraphics, PlacesTheBarAndTheThumbPixelExact)
{
  // Worked out by hand. A thumb of width tw (or height th) has its centre at
  // (tw - 1) / 2; the bar's at (W - 1) / 2 across the axis.
  const struct
  {
    const char* name;
    SBarShape shape;
    float value;
    C2DSize required;
    C2DPoint background;
    C2DPoint thumbAt;
  } rows[] = {
    // Thumb 11 x 10 on a bar 100 x 6: 5 pixels stick out at each end, the
    // thumb's height wins (bar centre 2 on thumb centre 4).
    {"taller thumb at 0", {true, {100, 6}, 0, 0, {11, 10}}, 0.0f, {110, 10}, {5, 2}, {0, 0}},
    {"taller thumb at 1", {true, {100, 6}, 0, 0, {11, 10}}, 1.0f, {110, 10}, {5, 2}, {99, 0}},
    // A lower thumb, 11 x 8 on 100 x 20: the bar's height; the thumb centre
    // 3 on the bar centre 9; 99 x 0.5 rounds up to 50.
    {"lower thumb at 0.5", {true, {100, 20}, 0, 0, {11, 8}}, 0.5f, {110, 20}, {5, 0}, {50, 6}},
    // 0.5 on 101 pixels: the centre (thumb x + 5, less the background's 5)
    // on bar pixel 50.
    {"101 pixels at 0.5", {true, {101, 6}, 0, 0, {11, 6}}, 0.5f, {111, 6}, {5, 0}, {50, 0}},
    // Margins as long as the thumb's halves: nothing sticks out; the centre
    // travels from 5 to 94.
    {"margins cover the thumb at 0", {true, {100, 6}, 5, 5, {11, 6}}, 0.0f, {100, 6}, {0, 0}, {0, 0}},
    {"margins cover the thumb at 1", {true, {100, 6}, 5, 5, {11, 6}}, 1.0f, {100, 6}, {0, 0}, {89, 0}},
    // Margins beyond the bar: no travel, the centre on the start margin.
    {"margins beyond the bar", {true, {20, 6}, 15, 15, {11, 6}}, 1.0f, {20, 6}, {0, 0}, {10, 0}},
    {"no thumb", {true, {100, 6}, 0, 0, {0, 0}}, 0.5f, {100, 6}, {0, 0}, {0, 0}},
    // Vertical: position 0 at the bottom. Thumb 10 x 11 on 6 x 100.
    {"vertical at 0", {false, {6, 100}, 0, 0, {10, 11}}, 0.0f, {10, 110}, {2, 5}, {0, 99}},
    {"vertical at 1", {false, {6, 100}, 0, 0, {10, 11}}, 1.0f, {10, 110}, {2, 5}, {0, 0}},
    {"vertical at 0.25", {false, {6, 100}, 0, 0, {10, 11}}, 0.25f, {10, 110}, {2, 5}, {0, 74}},
    // End margin 8 at the top covers the thumb's upper half; start margin 2
    // at the bottom leaves 3 rows sticking out below: the centre travels
    // from row 97 up to row 8.
    {"vertical, unequal margins at 0", {false, {6, 100}, 2, 8, {10, 11}}, 0.0f, {10, 103}, {2, 0}, {0, 92}},
    {"vertical, unequal margins at 1", {false, {6, 100}, 2, 8, {10, 11}}, 1.0f, {10, 103}, {2, 0}, {0, 3}},
    // Margins beyond a vertical bar: the centre on the start margin, row 4.
    {"vertical margins beyond the bar", {false, {6, 20}, 15, 15, {10, 11}}, 0.5f, {10, 20}, {2, 0}, {0, -1}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    CMeter meter(row.shape);
    meter.param.SetValue(row.value);
    EXPECT_EQ(row.required, meter.drawer.GetRequiredSize());
    EXPECT_EQ(row.required, meter.drawer.GetSize());
    EXPECT_EQ(row.background, meter.drawer.GetBackgroundOffset());
    if (row.shape.thumb.width > 0)
    {
      EXPECT_EQ(row.thumbAt, meter.drawer.GetThumbOffset());
    }
    // Taking the required size gave the bar back its own size.
    EXPECT_EQ(row.shape.bar, meter.drawer.GetBarDrawer().GetSize());
    ExpectPlacement(meter, row.background, row.thumbAt);
  }
}

TEST(TGUISkinParamLinearMeterGraphics, SetSizeGivesTheBarWhatTheThumbLeavesAlongTheAxis)
{
  const struct
  {
    const char* name;
    SBarShape shape;
    C2DSize size;
    C2DSize bar;
  } rows[] = {
    {"horizontal, wider", {true, {100, 6}, 0, 0, {11, 10}}, {130, 40}, {120, 6}},
    {"horizontal, narrower than the overhang", {true, {100, 6}, 0, 0, {11, 10}}, {7, 10}, {0, 6}},
    {"no thumb", {true, {100, 6}, 0, 0, {0, 0}}, {50, 9}, {50, 6}},
    {"vertical, unequal margins", {false, {6, 100}, 2, 8, {10, 11}}, {10, 53}, {6, 50}},
    {"negative", {false, {6, 100}, 0, 0, {10, 11}}, {-4, -20}, {6, 0}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    CMeter meter(row.shape);
    meter.drawer.SetSize(row.size);
    EXPECT_EQ(C2DSize(std::max(row.size.width, 0), std::max(row.size.height, 0)), meter.drawer.GetSize());
    EXPECT_EQ(row.bar, meter.drawer.GetBarDrawer().GetSize());
  }
}

TEST(TGUISkinParamLinearMeterGraphics, ReversedFillsFromTheOtherEndAndTheThumbFollows)
{
  // 101 pixels and an 11-pixel thumb: bar pixel 10 is near the start, 90
  // near the end; a value of 0.25 reversed is position 0.75.
  const struct
  {
    bool reverse;
    std::uint8_t nearStart;
    std::uint8_t nearEnd;
    int thumbX;
  } rows[] = {
    {false, kSelected, kPlain, 25},
    {true, kPlain, kSelected, 75},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.reverse ? "reversed" : "forward");
    CMeter meter({true, {101, 6}, 0, 0, {11, 6}});
    meter.viewer.SetReverse(row.reverse);
    meter.param.SetValue(0.25f);
    EXPECT_EQ(C2DPoint(row.thumbX, 0), meter.drawer.GetThumbOffset());
    CTarget target(111, 6);
    meter.drawer.Draw(*target.surface, nullptr);
    EXPECT_EQ(Placed(10, 0, row.nearStart), target.At(5 + 10, 0));
    EXPECT_EQ(Placed(90, 0, row.nearEnd), target.At(5 + 90, 0));
  }
}

TEST(TGUISkinParamLinearMeterGraphics, HitsTheBarThenTheThumbAndIsTransparentWhereTheThumbSticksOut)
{
  // The taller thumb at 0: thumb 0..10 x 0..9, bar 5..104 x 2..7.
  CMeter taller({true, {100, 6}, 0, 0, {11, 10}});
  const struct
  {
    C2DPoint point;
    bool hit;
  } rows[] = {
    {{50, 3}, true}, {{0, 0}, true}, {{10, 9}, true}, {{50, 1}, false}, {{109, 0}, false}, {{105, 3}, false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
    EXPECT_EQ(row.hit, taller.drawer.HitTest(row.point));
  }
  EXPECT_TRUE(taller.drawer.IsTransparent());

  // Margins covering an opaque thumb: the opaque bar covers everything.
  CMeter covered({true, {100, 6}, 5, 5, {11, 6}});
  EXPECT_FALSE(covered.drawer.IsTransparent());
  // Unless the drawer is made taller than the bar (by a skin's height)...
  covered.drawer.SetSize(C2DSize(100, 20));
  EXPECT_TRUE(covered.drawer.IsTransparent());
  covered.drawer.SetSize(C2DSize(100, 6));
  EXPECT_FALSE(covered.drawer.IsTransparent());
  // ...or the bar's own images may leave pixels.
  covered.drawer.GetBarDrawer().GetEmptyCatalog().SetImageWithAlpha(1, *covered.plain, nullptr, 255);
  EXPECT_TRUE(covered.drawer.IsTransparent());
}

TEST(TGUISkinParamLinearMeterGraphics, AStateWithoutImagesDrawsNothing)
{
  // Images of the normal state only; the disabled state has none.
  CMeter meter({true, {100, 6}, 0, 0, {11, 10}});
  meter.param.SetValue(0.5f);
  meter.state.SetValue(IWidgetBase::kStateDisabled);
  const C2DSize size = meter.drawer.GetSize();
  CTarget target(size.width, size.height);
  meter.drawer.Draw(*target.surface, nullptr);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      ASSERT_EQ(0u, target.At(x, y)) << x << "," << y;
  EXPECT_FALSE(meter.drawer.HitTest(C2DPoint(50, 5)));
}

// Widget state 0 shows images 0 of the linear meter, every other state
// images 1; the slider shows one image per state.
template <typename Drawer>
void ExpectStateImages(const int (&expected)[4])
{
  TMeter<Drawer> meter({true, {20, 6}, 0, 0, {5, 6}}, IWidgetBase::kStateDisabled);
  std::vector<std::unique_ptr<Graphics::ISharedImage>> images;
  for (int image = 0; image < 4; ++image)
  {
    const auto tag = [image](std::uint8_t kind) { return static_cast<std::uint8_t>(10 * image + kind); };
    images.push_back(PlacePicture(20, 6, tag(kPlain)));
    meter.drawer.GetBarDrawer().GetEmptyCatalog().SetImage(image, *images.back(), nullptr);
    images.push_back(PlacePicture(20, 6, tag(kSelected)));
    meter.drawer.GetBarDrawer().GetFilledCatalog().SetImage(image, *images.back(), nullptr);
    images.push_back(PlacePicture(5, 6, tag(kMeterThumb)));
    meter.drawer.GetThumbDrawer().GetCatalog().SetImage(image, *images.back(), nullptr);
  }
  Tessel::Testing::CRedrawRecorder redraws;
  meter.drawer.GetRedrawEvent().AddListener(redraws);
  meter.param.SetValue(1.0f);
  for (int state = 0; state < 4; ++state)
  {
    SCOPED_TRACE(testing::Message() << "state " << state);
    redraws.requests.clear();
    meter.state.SetValue(static_cast<IWidgetBase::EWidgetState>(state));
    if (state != 0)
    {
      ASSERT_EQ(1u, redraws.requests.size());
    }
    CTarget target(24, 6);
    meter.drawer.Draw(*target.surface, nullptr);
    // Bar pixel 0 (drawer x 2) is selected at 1; the thumb spans 19 to 23.
    EXPECT_EQ(Placed(0, 0, static_cast<std::uint8_t>(10 * expected[state] + kSelected)), target.At(2, 0));
    EXPECT_EQ(Placed(2, 0, static_cast<std::uint8_t>(10 * expected[state] + kMeterThumb)), target.At(21, 0));
  }
  meter.drawer.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(TGUISkinParamLinearMeterGraphics, StatesChooseTheImagesOfBothSets)
{
  ExpectStateImages<CGUIImageParamLinearMeterGraphics>({0, 1, 1, 1});
  ExpectStateImages<CSkinParamLinearSliderGraphics>({0, 1, 2, 3});
}

TEST(TGUISkinParamLinearMeterGraphics, AValueChangeAsksForTheWholeDrawerAndADestroyedDrawerNoMore)
{
  CMeter meter({true, {100, 6}, 0, 0, {11, 10}});
  Tessel::Testing::CRedrawRecorder redraws;
  {
    auto drawer = std::make_unique<CGUIImageParamLinearMeterGraphics>(meter.viewer, meter.state);
    drawer->SetSize(C2DSize(110, 10));
    drawer->GetRedrawEvent().AddListener(redraws);
    meter.param.SetValue(0.3f);
    ASSERT_EQ(1u, redraws.requests.size());
    EXPECT_EQ("0,0 110x10", Tessel::Testing::RectText(redraws.requests[0]));
    meter.viewer.SetReverse(true);
    EXPECT_GT(redraws.requests.size(), 1u);
    drawer->GetRedrawEvent().RemoveListener(&redraws);
  }
  // The viewer and the state no longer know the destroyed drawer.
  meter.param.SetValue(0.7f);
  meter.state.SetValue(IWidgetBase::kStateDisabled);
  meter.viewer.SetReverse(false);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
