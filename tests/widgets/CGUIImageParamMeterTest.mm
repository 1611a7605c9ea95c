#include <gtest/gtest.h>

#include <memory>

#include "datamodel/Objects/CCaptureParam.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/support/AllocationCounter.h"
#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageParamMeter.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::FrameOfColor;

constexpr C2DSize kMeterFrame(20, 20);
constexpr C2DRectangle kMeterRect(40, 40, 20, 20);
// The disabled strip's frame colours follow the normal strip's.
constexpr int kMeterDisabledFirst = 6;

// A parameter of 0 to 8 and a meter over it as the skin builder makes one:
// the images count, the orientation, the two strips, then the size of one
// frame.
struct SMeter
{
  SMeter(int imagesCount, bool vertical, float value)
  {
    param.GetParamInfo().SetMax(8.0f);
    param.SetValue(value);
    meter = std::make_unique<CGUIImageParamMeter>(param);
    CGUIImageParamMeterGraphics& drawer = *meter->GetGraphics();
    drawer.SetImagesCount(imagesCount);
    if (!vertical)
      drawer.SetImageOrientation(0);
    const int frames = imagesCount < 1 ? 1 : imagesCount;
    normal = Tessel::Testing::MakeFrameStrip(kMeterFrame, frames, 0, vertical);
    disabled = Tessel::Testing::MakeFrameStrip(kMeterFrame, frames, kMeterDisabledFirst, vertical);
    drawer.SetStateImage(InactiveWidget::kNormal, *normal, nullptr);
    drawer.SetStateImage(InactiveWidget::kDisabled, *disabled, nullptr);
    drawer.FitSizeToImages();
    meter->SetPosition(C2DPoint(kMeterRect.x, kMeterRect.y));
  }

  Objects::CCaptureParam param;
  std::unique_ptr<Graphics::ISharedImage> normal;
  std::unique_ptr<Graphics::ISharedImage> disabled;
  std::unique_ptr<CGUIImageParamMeter> meter;
};

class CGUIImageParamMeterTest : public Tessel::Testing::CWidgetTest
{
protected:
  // The frame colour shown in the middle of the meter.
  int Shown() { return FrameOfColor(ShownPixel(kMeterRect.x + kMeterFrame.width / 2, kMeterRect.y + kMeterFrame.height / 2)); }
};

TEST_F(CGUIImageParamMeterTest, ShowsTheFrameNearestThePositionAcrossTheRange)
{
  ASSERT_TRUE(ShowWindow());
  const struct
  {
    int imagesCount;
    bool vertical;
    float value;
    int frame;
  } rows[] = {
    {5, true, 0.0f, 0},
    // One eighth is half way to the second of 5 positions: it rounds up.
    {5, true, 1.0f, 1},
    {5, true, 3.0f, 2},
    {5, true, 7.0f, 4},
    {5, true, 8.0f, 4},
    {5, false, 6.0f, 3},
    {2, true, 3.9f, 0},
    {2, true, 4.0f, 1},
    {1, true, 8.0f, 0},
    {0, true, 8.0f, 0},
    {-3, false, 8.0f, 0},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.imagesCount << (row.vertical ? " stacked" : " side by side")
                                    << " frames at " << row.value);
    SMeter shown(row.imagesCount, row.vertical, row.value);
    EXPECT_EQ(kMeterFrame, shown.meter->GetSize());
    Root().AddChild(shown.meter.get(), false);
    EXPECT_EQ(row.frame, Shown());
    Root().RemoveChild(shown.meter.get());
  }
}

TEST_F(CGUIImageParamMeterTest, FollowsItsParameterAndShowsTheDisabledStripAtTheSamePosition)
{
  SMeter shown(5, true, 2.0f);
  Root().AddChild(shown.meter.get(), false);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(1, Shown());
  shown.meter->SetEnabled(false);
  EXPECT_EQ(kMeterDisabledFirst + 1, Shown());
  shown.param.SetValue(8.0f);
  EXPECT_EQ(kMeterDisabledFirst + 4, Shown());
  shown.meter->SetEnabled(true);
  EXPECT_EQ(4, Shown());
  shown.param.SetValue(0.0f);
  EXPECT_EQ(0, Shown());
  Root().RemoveChild(shown.meter.get());
}

TEST_F(CGUIImageParamMeterTest, AClickOnTheMeterReachesTheWidgetBelowAndCapturesNothing)
{
  auto* below = new Tessel::Testing::CClickCountingWidget(kMeterRect);
  Root().AddChild(below, true);
  SMeter shown(5, true, 4.0f);
  Root().AddChild(shown.meter.get(), false);
  ASSERT_TRUE(ShowWindow());
  // The meter is drawn over the widget below.
  EXPECT_EQ(2, Shown());

  const int x = kMeterRect.x + 5;
  const int y = kMeterRect.y + 5;
  Mouse(NSLeftMouseDown, x, y);
  EXPECT_FALSE(shown.param.IsCaptured());
  Mouse(NSLeftMouseUp, x, y);
  EXPECT_EQ(1, below->clicks);
  EXPECT_EQ(4.0f, shown.param.GetValue());
  Root().RemoveChild(shown.meter.get());
}

// The meter is the host's root: the toolkit's invalidation of a child (its
// walk over the siblings above) is not the meter's to prove.
TEST(CGUIImageParamMeter, AValueChangeReachesTheHostWithoutAllocating)
{
  Tessel::Testing::CRecordingHost host(C2DSize(100, 100));
  SMeter shown(64, true, 0.0f);
  shown.meter->SetHost(&host, nullptr);
  host.invalidated.reserve(16);
  {
    Tessel::Testing::CAllocationCounter allocations;
    shown.param.SetValue(4.0f);
    shown.param.SetValue(6.0f);
    shown.meter->SetEnabled(false);
    EXPECT_EQ(0u, allocations.GetCount());
  }
  ASSERT_GE(host.invalidated.size(), 3u);
  EXPECT_EQ("0,0 20x20", Tessel::Testing::RectText(host.invalidated.back()));
  shown.meter->SetHost(nullptr, nullptr);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
