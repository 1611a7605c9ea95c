#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageGroupBox.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Box = CImageGroupBoxGraphics;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr C2DRectangle kBox(40, 40, 60, 40);

class CGUIImageGroupBoxTest : public Tessel::Testing::CWidgetTest
{
protected:
  // The frame colour shown at a point of the root.
  int Shown(int x, int y) { return Tessel::Testing::FrameOfColor(ShownPixel(x, y)); }

  // Part i's picture: 10 x 10 of frame colour i.
  std::vector<std::unique_ptr<Graphics::ISharedImage>> pictures;
};

TEST_F(CGUIImageGroupBoxTest, ShowsItsNinePartsAndLetsClicksThroughToTheWidgetBelow)
{
  auto* below = new Tessel::Testing::CClickCountingWidget(kBox);
  Root().AddChild(below, true);
  auto* box = new CGUIImageGroupBox;
  EXPECT_FALSE(box->IsHitTestEnabled());
  // As the skin builder does: the images first, then the size.
  for (int i = 0; i < Box::kPartCount; ++i)
  {
    const std::uint32_t color = 0xFF000000u | Tessel::Testing::FrameColor(i);
    pictures.push_back(Tessel::Testing::MakePicture(10, 10, [color](int, int) { return color; }));
    box->GetGraphics()->SetPartImage(i, *pictures.back(), nullptr);
  }
  box->SetSize(C2DSize(kBox.width, kBox.height));
  box->SetPosition(C2DPoint(kBox.x, kBox.y));
  Root().AddChild(box, true);
  ASSERT_TRUE(ShowWindow());

  struct SSpot
  {
    int x;
    int y;
    int part; // -1: the widget below shows
  };
  const SSpot spots[] = {
    {45, 45, Box::kTopLeft}, {70, 45, Box::kTop},    {95, 45, Box::kTopRight},
    {45, 60, Box::kLeft},    {55, 55, Box::kCenter}, {95, 60, Box::kRight},
    {45, 75, Box::kBottomLeft}, {60, 75, Box::kBottom}, {95, 75, Box::kBottomRight},
    {75, 65, -1},
  };
  for (const SSpot& s : spots)
  {
    SCOPED_TRACE(::testing::Message() << s.x << ", " << s.y);
    EXPECT_EQ(s.part, Shown(s.x, s.y));
  }

  // On a part's image and on the uncovered centre alike.
  for (const C2DPoint& at : {C2DPoint(45, 45), C2DPoint(75, 65)})
  {
    Mouse(NSLeftMouseDown, at.x, at.y);
    Mouse(NSLeftMouseUp, at.x, at.y);
  }
  EXPECT_EQ(2, below->clicks);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
