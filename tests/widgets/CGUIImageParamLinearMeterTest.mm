#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/support/AllocationCounter.h"
#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageParamLinearMeter.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::FrameColor;
using Tessel::Testing::FrameOfColor;

constexpr C2DPoint kAt(20, 40);
constexpr C2DSize kBar(100, 10);
// Centre (4, 7): 4 pixels stick out at each end, 3 above the bar and 3
// below it; the bar lies at (4, 3) in a drawer of 108 x 16.
constexpr C2DSize kThumb(9, 16);
constexpr C2DPoint kBarInThumbed(4, 3);

// Colour indices of the images, by state: plain, selected, thumb.
constexpr int kPlain[2] = {3, 0};
constexpr int kSelected[2] = {4, 1};
constexpr int kThumbColor[2] = {5, 2};

// A horizontal meter over a parameter of 0 to 1, set up as the skin builder
// does: images of both states, both drawers sized to their images, the
// drawer to what it needs.
struct SLinearMeter
{
  SLinearMeter(bool withThumb, float value)
  {
    param.GetParamInfo().SetMax(1.0f);
    param.SetValue(value);
    meter = std::make_unique<CGUIImageParamLinearMeter>(param);
    CGUIImageParamLinearMeterGraphics& drawer = *meter->GetGraphics();
    CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
    bar.SetHorizontal(true);
    for (int state : {InactiveWidget::kDisabled, InactiveWidget::kNormal})
    {
      bar.GetEmptyCatalog().SetImage(state, Image(kBar, kPlain[state]), nullptr);
      bar.GetFilledCatalog().SetImage(state, Image(kBar, kSelected[state]), nullptr);
      if (withThumb)
        drawer.GetThumbDrawer().GetCatalog().SetImage(state, Image(kThumb, kThumbColor[state]), nullptr);
    }
    bar.AdjustSizeToImages();
    drawer.GetThumbDrawer().AdjustSizeToImages();
    drawer.SetSize(drawer.GetRequiredSize());
    meter->SetPosition(kAt);
  }

  const Graphics::ISharedImage& Image(const C2DSize& size, int color)
  {
    images.push_back(Tessel::Testing::MakeFrameStrip(size, 1, color));
    return *images.back();
  }

  Objects::CCaptureParam param;
  std::vector<std::unique_ptr<Graphics::ISharedImage>> images;
  std::unique_ptr<CGUIImageParamLinearMeter> meter;
};

class CGUIImageParamLinearMeterTest : public Tessel::Testing::CWidgetTest
{
protected:
  // The colour index shown at a pixel of the bar (or of the thumb's centre
  // row), given in bar coordinates of the thumbed meter.
  int ShownOnBar(int x) { return FrameOfColor(ShownPixel(kAt.x + kBarInThumbed.x + x, kAt.y + kBarInThumbed.y + 5)); }
  int ShownAtThumbCentre(int x) { return FrameOfColor(ShownPixel(kAt.x + kBarInThumbed.x + x, kAt.y + 7)); }
  // A pixel above the bar, in the thumb's rows: what lies below the meter.
  std::uint32_t ShownAboveTheBar(int x) { return ShownPixel(kAt.x + kBarInThumbed.x + x, kAt.y + 1); }
};

TEST_F(CGUIImageParamLinearMeterTest, TheBarFillsAndTheThumbMovesWithTheParameter)
{
  SLinearMeter shown(true, 0.0f);
  Root().AddChild(shown.meter.get(), false);
  EXPECT_EQ(C2DSize(108, 16), shown.meter->GetSize());
  ASSERT_TRUE(ShowWindow());
  // Bar pixels, the thumb's centre on 99 pixels of travel, one pixel of
  // each set away from the thumb (-1: none).
  const struct
  {
    float value;
    int centre;
    int selectedAt;
    int plainAt;
  } rows[] = {
    {0.0f, 0, -1, 50}, {0.25f, 25, 5, 60}, {0.5f, 50, 20, 80}, {1.0f, 99, 50, -1}, {0.0f, 0, -1, 90},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << "at " << row.value);
    shown.param.SetValue(row.value);
    EXPECT_EQ(kThumbColor[1], ShownAtThumbCentre(row.centre));
    if (row.selectedAt >= 0)
    {
      EXPECT_EQ(kSelected[1], ShownOnBar(row.selectedAt));
    }
    if (row.plainAt >= 0)
    {
      EXPECT_EQ(kPlain[1], ShownOnBar(row.plainAt));
    }
    EXPECT_EQ(kRootColor, ShownAboveTheBar(row.centre < 50 ? 90 : 10));
  }
  Root().RemoveChild(shown.meter.get());
}

TEST_F(CGUIImageParamLinearMeterTest, DisabledShowsTheDisabledBarAndThumbAtTheSamePosition)
{
  SLinearMeter shown(true, 0.5f);
  Root().AddChild(shown.meter.get(), false);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(kThumbColor[1], ShownAtThumbCentre(50));
  shown.meter->SetEnabled(false);
  EXPECT_EQ(kThumbColor[0], ShownAtThumbCentre(50));
  EXPECT_EQ(kSelected[0], ShownOnBar(20));
  EXPECT_EQ(kPlain[0], ShownOnBar(80));
  shown.meter->SetEnabled(true);
  EXPECT_EQ(kThumbColor[1], ShownAtThumbCentre(50));
  EXPECT_EQ(kSelected[1], ShownOnBar(20));
  Root().RemoveChild(shown.meter.get());
}

TEST_F(CGUIImageParamLinearMeterTest, WithoutThumbItIsTheBarAlone)
{
  SLinearMeter shown(false, 0.3f);
  Root().AddChild(shown.meter.get(), false);
  EXPECT_EQ(kBar, shown.meter->GetSize());
  EXPECT_EQ(kBar, shown.meter->GetGraphics()->GetBarDrawer().GetSize());
  ASSERT_TRUE(ShowWindow());
  // Filled up to 30 of 100 pixels, drawn where the meter is.
  EXPECT_EQ(kSelected[1], FrameOfColor(ShownPixel(kAt.x, kAt.y)));
  EXPECT_EQ(kSelected[1], FrameOfColor(ShownPixel(kAt.x + 29, kAt.y + 9)));
  EXPECT_EQ(kPlain[1], FrameOfColor(ShownPixel(kAt.x + 30, kAt.y)));
  EXPECT_EQ(kPlain[1], FrameOfColor(ShownPixel(kAt.x + 99, kAt.y + 9)));
  EXPECT_EQ(kRootColor, ShownPixel(kAt.x + 100, kAt.y));
  EXPECT_EQ(kRootColor, ShownPixel(kAt.x, kAt.y + 10));
  Root().RemoveChild(shown.meter.get());
}

TEST_F(CGUIImageParamLinearMeterTest, AClickOnTheMeterReachesTheWidgetBelowAndCapturesNothing)
{
  auto* below = new Tessel::Testing::CClickCountingWidget(C2DRectangle(kAt, C2DSize(108, 16)));
  Root().AddChild(below, true);
  SLinearMeter shown(true, 0.5f);
  Root().AddChild(shown.meter.get(), false);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(kThumbColor[1], ShownAtThumbCentre(50));

  // On the thumb, then on the bar.
  for (const int x : {50, 20})
  {
    const C2DPoint at(kAt.x + kBarInThumbed.x + x, kAt.y + 7);
    Mouse(NSLeftMouseDown, at.x, at.y);
    EXPECT_FALSE(shown.param.IsCaptured());
    Mouse(NSLeftMouseUp, at.x, at.y);
  }
  EXPECT_EQ(2, below->clicks);
  EXPECT_EQ(0.5f, shown.param.GetValue());
  Root().RemoveChild(shown.meter.get());
}

// The meter is the host's root: the toolkit's invalidation of a child is
// not the meter's to prove.
TEST(CGUIImageParamLinearMeter, AValueChangeReachesTheHostWithoutAllocating)
{
  Tessel::Testing::CRecordingHost host(C2DSize(200, 100));
  SLinearMeter shown(true, 0.0f);
  shown.meter->SetHost(&host, nullptr);
  host.invalidated.reserve(16);
  {
    Tessel::Testing::CAllocationCounter allocations;
    shown.param.SetValue(0.5f);
    shown.param.SetValue(0.75f);
    shown.meter->SetEnabled(false);
    EXPECT_EQ(0u, allocations.GetCount());
  }
  ASSERT_GE(host.invalidated.size(), 3u);
  EXPECT_EQ("0,0 108x16", Tessel::Testing::RectText(host.invalidated.back()));
  shown.meter->SetHost(nullptr, nullptr);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
