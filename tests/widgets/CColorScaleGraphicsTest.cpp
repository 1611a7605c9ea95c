#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Objects/CParamInfo.h"
#include "graphics/CColorDrawer.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/widgets/ColorMapPictures.h"
#include "widgets/CColorScaleGraphics.h"
#include "widgets/ColorStrip.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Tessel::Testing::CTarget;
using Tessel::Testing::RGBOf;
using Tessel::Testing::WordAt;

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

// Red to blue: the hue runs 0 to 4, so quarters of the range are red,
// yellow, green, cyan and blue.
constexpr std::uint32_t kQuarters[5] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};

// A real parameter info of 0 to 8 with its axis, scaled red to blue.
struct SScale
{
  SScale()
  {
    info.SetType(2);
    info.SetMax(8.0f);
    scale.SetLowColor(CRGBColor(255, 0, 0));
    scale.SetHighColor(CRGBColor(0, 0, 255));
  }

  // Drawn over a grey target of the drawer's size.
  void Draw(CTarget& target)
  {
    Graphics::CColorDrawer grey(CRGBColor(0x80, 0x80, 0x80), false);
    grey.SetSize(target.bitmap.GetSize());
    grey.Draw(*target.surface, nullptr);
    scale.Draw(*target.surface, nullptr);
  }

  // The colour of strip cell i along the orientation.
  std::uint32_t Cell(int i) const
  {
    return RGBOf(scale.GetOrientation() == kHorizontal ? WordAt(scale.GetStrip(), i, 0)
                                                       : WordAt(scale.GetStrip(), 0, i));
  }

  Objects::CParamInfo info;
  Controls::CParamViewerConfig axis{info};
  CColorScaleGraphics scale{axis};
};

TEST(CColorScaleGraphics, FivePositionsOnAHundredPixelsGiveFiveBands)
{
  for (int orientation : {kHorizontal, kVertical})
  {
    SCOPED_TRACE(orientation == kHorizontal ? "horizontal" : "vertical");
    SScale s;
    s.axis.SetPositionsCount(5);
    s.scale.SetOrientation(orientation);
    const C2DSize size = orientation == kHorizontal ? C2DSize(100, 10) : C2DSize(10, 100);
    s.scale.SetSize(size);
    CTarget target(size.width, size.height);
    s.Draw(target);

    for (int band = 0; band < 5; ++band)
    {
      SCOPED_TRACE(testing::Message() << "band " << band);
      // Positions run left to right, or bottom to top: the strip's top
      // cell is the maximum.
      const int cell = orientation == kHorizontal ? band : 4 - band;
      EXPECT_EQ(kQuarters[band], s.Cell(cell));
      const int along = orientation == kHorizontal ? 20 * band + 10 : 100 - (20 * band + 10);
      const std::uint32_t shown = orientation == kHorizontal ? target.At(along, 5) : target.At(5, along);
      EXPECT_PRED2(Tessel::Testing::NearColor, kQuarters[band], shown);
    }
  }
}

TEST(CColorScaleGraphics, AContinuousAxisGivesAColourPerPixelThroughItsMapping)
{
  // A logarithmic axis of 1 to 100 on 101 pixels: pixel 50 is the value 10,
  // 9 / 99 of the range, a hue of 0.36: orange.
  const struct
  {
    int orientation;
    int cell;
    int x;
    int y;
    std::uint32_t color;
  } rows[] = {
    {kHorizontal, 0, 0, 0, 0xFF0000},   {kHorizontal, 50, 50, 0, 0xFF5C00}, {kHorizontal, 100, 100, 0, 0x0000FF},
    {kVertical, 100, 0, 100, 0xFF0000}, {kVertical, 50, 0, 50, 0xFF5C00},   {kVertical, 0, 0, 0, 0x0000FF},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << (row.orientation == kHorizontal ? "horizontal" : "vertical") << " cell "
                                    << row.cell);
    SScale s;
    s.info.SetMin(1.0f);
    s.info.SetMax(100.0f);
    s.axis.SetLog(true);
    s.scale.SetOrientation(row.orientation);
    const C2DSize size = row.orientation == kHorizontal ? C2DSize(101, 1) : C2DSize(1, 101);
    s.scale.SetSize(size);
    CTarget target(size.width, size.height);
    s.Draw(target);
    EXPECT_PRED2(Tessel::Testing::NearColor, row.color, s.Cell(row.cell));
    // Pixel for pixel, the stretch is a copy.
    EXPECT_EQ(s.Cell(row.cell), RGBOf(target.At(row.x, row.y)));
  }
}

TEST(CColorScaleGraphics, TheEndsShowTheLowAndHighColours)
{
  const struct
  {
    bool set;
    CRGBColor low;
    CRGBColor high;
    std::uint32_t first;
    std::uint32_t last;
  } rows[] = {
    // Black to white unless set.
    {false, {}, {}, 0x000000, 0xFFFFFF},
    {true, CRGBColor(255, 255, 255), CRGBColor(0, 0, 0), 0xFFFFFF, 0x000000},
    {true, CRGBColor(0, 128, 0), CRGBColor(200, 0, 200), 0x008000, 0xC800C8},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << std::hex << row.first << " to " << row.last);
    Objects::CParamInfo info;
    info.SetType(2);
    info.SetMin(-1.0f);
    info.SetMax(1.0f);
    Controls::CParamViewerConfig axis(info);
    CColorScaleGraphics scale(axis);
    if (row.set)
    {
      scale.SetLowColor(row.low);
      scale.SetHighColor(row.high);
    }
    scale.SetSize(C2DSize(30, 4));
    CTarget target(30, 4);
    scale.Draw(*target.surface, nullptr);
    EXPECT_EQ(row.first, RGBOf(target.At(0, 2)));
    // The last position is a sum of steps: a hair from the maximum.
    EXPECT_PRED2(Tessel::Testing::NearColor, row.last, RGBOf(target.At(29, 2)));
  }
}

TEST(CColorScaleGraphics, EveryColourSetRedrawsAndTheAxisAndOrientationOnAChange)
{
  // Outlives the axis that follows it.
  Objects::CParamInfo other;
  SScale s;
  s.scale.SetSize(C2DSize(40, 8));
  Tessel::Testing::CRedrawRecorder redraws;
  s.scale.GetRedrawEvent().AddListener(&redraws);
  const struct
  {
    const char* what;
    std::function<void()> action;
    bool redraws;
  } rows[] = {
    {"the same low colour", [&] { s.scale.SetLowColor(CRGBColor(255, 0, 0)); }, true},
    {"the same high colour", [&] { s.scale.SetHighColor(CRGBColor(0, 0, 255)); }, true},
    {"the same orientation", [&] { s.scale.SetOrientation(kHorizontal); }, false},
    {"another orientation", [&] { s.scale.SetOrientation(kVertical); }, true},
    {"the range", [&] { s.info.SetMax(9.0f); }, true},
    {"the axis' zoom", [&] { s.axis.SetZoom(2.0f); }, true},
    {"another info", [&] { s.axis.SetParamInfo(other); }, true},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.what);
    redraws.requests.clear();
    row.action();
    ASSERT_EQ(row.redraws, !redraws.requests.empty());
    for (const C2DRectangle& area : redraws.requests)
      EXPECT_EQ("0,0 40x8", Tessel::Testing::RectText(area));
  }
  s.scale.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CColorScaleGraphics, BelowTwoPositionsTheOldStripIsStretchedUnchanged)
{
  SScale s;
  s.scale.SetSize(C2DSize(50, 2));
  CTarget target(50, 2);
  // At first there is nothing to stretch: the background stays.
  s.axis.SetPositionsCount(1);
  s.Draw(target);
  EXPECT_EQ(0x808080u, RGBOf(target.At(25, 1)));

  s.axis.SetPositionsCount(5);
  s.Draw(target);
  ASSERT_EQ(kQuarters[4], s.Cell(4));
  // One position: the strip's first cell over the whole scale, the strip
  // kept as it was.
  s.axis.SetPositionsCount(1);
  s.Draw(target);
  for (int x : {0, 25, 49})
    EXPECT_EQ(kQuarters[0], RGBOf(target.At(x, 1))) << "at " << x;
  EXPECT_EQ(kQuarters[4], s.Cell(4));
  // An empty scale draws nothing.
  s.axis.SetPositionsCount(-1);
  s.scale.SetSize(C2DSize(0, 2));
  s.Draw(target);
  EXPECT_EQ(0x808080u, RGBOf(target.At(25, 1)));
  EXPECT_EQ(kQuarters[4], s.Cell(4));
}

TEST(CColorScaleGraphics, AnEmptyRangeTakesTheValueLessTheMinimum)
{
  // Every value is the minimum: 0, the low colour, rather than a division
  // by zero (which would leave every pixel black).
  SScale s;
  s.info.SetMin(3.0f);
  s.info.SetMax(3.0f);
  s.scale.SetSize(C2DSize(20, 1));
  CTarget target(20, 1);
  s.Draw(target);
  for (int x : {0, 10, 19})
    EXPECT_EQ(0xFF0000u, s.Cell(x)) << "at " << x;
}

TEST(CColorScaleGraphics, AHugePositionsCountIsDrawnAtTheStripsLimit)
{
  SScale s;
  s.axis.SetPositionsCount(2000000000);
  s.scale.SetSize(C2DSize(64, 1));
  CTarget target(64, 1);
  s.Draw(target);
  EXPECT_EQ(C2DSize(ColorStrip::kMaxSide, 1), s.scale.GetStrip().GetSize());
  EXPECT_EQ(0xFF0000u, s.Cell(0));
  // The last position, a sum of 32766 steps, is near the maximum.
  EXPECT_PRED2(Tessel::Testing::NearColor, 0x0000FFu, s.Cell(ColorStrip::kMaxSide - 1));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
