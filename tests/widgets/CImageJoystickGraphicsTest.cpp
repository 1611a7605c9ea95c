/*
 * Checks the drawer that places a thumb image according to two parameter values, and the joystick
 * widget that owns such a drawer. In the drawer tests SDrawer ties parameters, controls, state and
 * drawer together; a change to a parameter or the state comes out as redraw rectangles, which
 * Requests hands over and clears. The widget tests check the pixel ranges that follow from size
 * and margins, then send a press, drag steps and a release through the mouse target and read the
 * rectangles that reach the host. Expected positions are worked out from value, travel and half
 * the thumb's size.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/TValue.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SNotificationCount.h"
#include "widgets/CGUIImageParamJoystick.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::RectText;
using Strings = std::vector<std::string>;

// An opaque thumb with a hit-test bitmap whose left column is dark: the
// thumb is hit everywhere but there.
constexpr C2DSize kThumb(10, 6);

// The tag ends up in the blue of the pixels, so thumbs for different states can be told apart on a
// target.
std::unique_ptr<Graphics::ISharedImage> Thumb(std::uint8_t tag)
{
  return Tessel::Testing::PlacePicture(kThumb.width, kThumb.height, tag);
}

// A drawer 100 x 50 over two parameters of 0 to 1 at 0.5, a state value
// and a recorder of its redraw requests.
struct SDrawer
{
  SDrawer()
  {
    x.GetParamInfo().SetMax(1.0f);
    y.GetParamInfo().SetMax(1.0f);
    x.SetValue(0.5f);
    y.SetValue(0.5f);
    drawer.SetStateImage(PushableWidget::kNormal, *normal, nullptr);
    drawer.SetSize(C2DSize(100, 50));
    // Attached last, so that the requests caused by the setup above are not recorded.
    drawer.GetRedrawEvent().AddListener(redraws);
  }
  // The recorder is declared after the drawer and would be destroyed before it, so it must be
  // detached here, while both still exist.
  ~SDrawer() { drawer.GetRedrawEvent().RemoveListener(&redraws); }

  // Clears what it returns, so each call reports just the requests made since the previous one.
  Strings Requests()
  {
    Strings texts;
    for (const C2DRectangle& r : redraws.requests)
      texts.push_back(RectText(r));
    redraws.requests.clear();
    return texts;
  }

  // The order of these members matters: the controls are built on the parameters, and the drawer
  // on the state and the controls, so each must be declared before what uses it and outlives it.
  Objects::CCaptureParam x;
  Objects::CCaptureParam y;
  Controls::CParamControl xControl{x};
  Controls::CParamControl yControl{y};
  Core::TValue<PushableWidget::EStateValue> state{PushableWidget::kNormal};
  std::unique_ptr<Graphics::ISharedImage> normal = Thumb(1);
  CImageJoystickGraphics drawer{state, xControl, yControl};
  Tessel::Testing::CRedrawRecorder redraws;
};

TEST(CImageJoystickGraphics, AMoveRedrawsTheOldThenTheNewThumbAndMarginsStatesAndImagesTheWhole)
{
  SDrawer shown;
  // trunc(0.5 * 100 + 0.5) - 5 = 45; trunc(0.5 * 50 + 0.5) - 3 = 22.
  EXPECT_EQ(C2DPoint(45, 22), shown.drawer.GetThumbTopLeft());
  shown.Requests();

  shown.x.SetValue(0.75f);
  // The new left edge is trunc(0.75 * 100 + 0.5) - 5 = 70. The old place comes first, so that the
  // thumb is erased there, and y stays at 22.
  EXPECT_EQ((Strings{"45,22 10x6", "70,22 10x6"}), shown.Requests());
  // A change too small to move the thumb asks for nothing.
  shown.x.SetValue(0.751f);
  // trunc(0.751 * 100 + 0.5) is 75 again, so the thumb stays at 70.
  EXPECT_EQ(Strings{}, shown.Requests());

  Tessel::Testing::SNotificationCount margins(shown.drawer.GetMarginsChangedEvent());
  shown.drawer.SetHMargin(10);
  shown.drawer.SetHMargin(10);
  // The second call sets the margin it already has and is not notified. The single whole-area
  // request below shows that it asks for no redraw either.
  EXPECT_EQ(1, margins.count);
  EXPECT_EQ(10, shown.drawer.GetHMargin());
  // The thumb moves with the travel at once: trunc(0.751 * 80 + 0.5) + 10 - 5.
  EXPECT_EQ(C2DPoint(65, 22), shown.drawer.GetThumbTopLeft());
  EXPECT_EQ((Strings{"0,0 100x50"}), shown.Requests());

  shown.state.SetValue(PushableWidget::kHover);
  EXPECT_EQ((Strings{"0,0 100x50"}), shown.Requests());

  // A larger normal image moves the centred hot spot.
  const auto larger = Tessel::Testing::PlacePicture(20, 10, 2);
  shown.drawer.SetStateImage(PushableWidget::kNormal, *larger, nullptr);
  // Half of 20 x 10 is now taken off: 60 + 10 - 10 = 60 and 25 - 5 = 20. The state is hover at
  // this point, so the position follows the normal image even when another state is shown.
  EXPECT_EQ(C2DPoint(60, 20), shown.drawer.GetThumbTopLeft());
  EXPECT_EQ((Strings{"0,0 100x50"}), shown.Requests());
}

TEST(CImageJoystickGraphics, DrawsTheStatesThumbInsideTheUpdateAndIsHitOnlyOnIt)
{
  SDrawer shown;
  // Tag 3 differs from the normal thumb's 1, so the pixels prove that the hover image was drawn.
  const auto hover = Thumb(3);
  shown.drawer.SetStateImage(PushableWidget::kHover, *hover, nullptr);
  shown.state.SetValue(PushableWidget::kHover);

  // Only the thumb's part inside the update: columns 45..49 of rows 22..27.
  Tessel::Testing::CTarget target(100, 50);
  // The thumb covers columns 45 to 54, so a region ending before column 50 cuts it in half.
  const Graphics::CSimple2DRegion update(C2DRectangle(0, 0, 50, 50));
  shown.drawer.Draw(*target.surface, &update);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
    {
      const bool inside = x >= 45 && x < 50 && y >= 22 && y < 28;
      const std::uint32_t expected =
        inside ? 0xFF000000u | std::uint32_t(x - 45) << 16 | std::uint32_t(y - 22) << 8 | 3u : 0u;
      ASSERT_EQ(expected, target.At(x, y)) << x << "," << y;
    }

  // The hit test takes the thumb's pixels and nothing else.
  const struct
  {
    C2DPoint point;
    // The first two rows are the thumb's opposite corner pixels. The next four lie one pixel
    // outside its left, right, top and bottom sides.
    bool hit;
  } rows[] = {{{45, 22}, true}, {{54, 27}, true}, {{44, 22}, false}, {{55, 22}, false},
              {{45, 21}, false}, {{45, 28}, false}, {{0, 0}, false}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(RectText(C2DRectangle(row.point, C2DSize())));
    EXPECT_EQ(row.hit, shown.drawer.HitTest(row.point));
  }
}

TEST(CImageJoystickGraphics, AStateWithoutThumbDrawsNothingAndIsNeverHit)
{
  SDrawer shown;
  // Just the normal state has an image here, so this also shows that another state doesn't fall
  // back to it.
  shown.state.SetValue(PushableWidget::kFocus);
  Tessel::Testing::CTarget target(100, 50);
  shown.drawer.Draw(*target.surface, nullptr);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(0u, target.At(x, y)) << x << "," << y;
  // The point lies where the normal thumb would be, in columns 45 to 54 and rows 22 to 27.
  EXPECT_FALSE(shown.drawer.HitTest(C2DPoint(47, 24)));
  // Beyond the states: no image either.
  shown.drawer.SetStateImage(7, *shown.normal, nullptr);
  shown.drawer.SetStateImage(-1, *shown.normal, nullptr);
  EXPECT_EQ(C2DSize(), shown.drawer.GetThumbImages().GetImageSize(PushableWidget::kFocus));
}

// A press and a drag step as the host hands them to the widget.
struct CPointerEvent : Tessel::Testing::CFakeEvent
{
  explicit CPointerEvent(C2DPoint point) : at(point) {}
  // Returns the fixed point, so a test decides exactly where the pointer is without a real window
  // event.
  C2DPoint GetPosition() const override { return at; }
  C2DPoint at;
};

TEST(CGUIImageParamJoystick, RangesFollowSizeAndMarginsAndHugeMarginsReverseWithoutOverflow)
{
  Objects::CCaptureParam x, y, z;
  CGUIImageParamJoystick stick(x, y, z);
  CImageJoystickGraphics& drawer = *stick.GetGraphics();
  // Nothing to travel before the size is known.
  EXPECT_EQ(0.0f, stick.GetMouseControl().GetXPixelRange());
  // A range is the size less twice the margin: 100 - 2 * 10 = 80. Margins wider than half the size
  // make it negative, as in 100 - 2 * 60 = -20, and negative margins extend it. Results outside
  // the int range stop at its limits: 100 - 2 * INT_MAX gives INT_MIN, and INT_MAX + 4 gives
  // INT_MAX.
  const struct
  {
    C2DSize size;
    int hMargin;
    int vMargin;
    float xRange;
    float yRange;
  } rows[] = {
    {{100, 60}, 10, 5, 80.0f, 50.0f},
    {{100, 60}, 50, 30, 0.0f, 0.0f},
    {{100, 60}, 60, -5, -20.0f, 70.0f},
    {{100, 60}, INT_MAX, INT_MIN, static_cast<float>(INT_MIN), static_cast<float>(INT_MAX)},
    {{INT_MAX, INT_MAX}, -2, 0, static_cast<float>(INT_MAX), static_cast<float>(INT_MAX)},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.size.width << " wide, margins " << row.hMargin << ", " << row.vMargin);
    // The widget is shared by the rows and keeps its margins, so both are set again for each row.
    drawer.SetHMargin(row.hMargin);
    drawer.SetVMargin(row.vMargin);
    stick.SetSize(row.size);
    // Exact comparison works here: the small ranges are whole numbers that a float holds exactly,
    // and the limits are rounded by the same conversion on both sides. Mouse and keyboard must get
    // the same ranges.
    EXPECT_EQ(row.xRange, stick.GetMouseControl().GetXPixelRange());
    EXPECT_EQ(row.yRange, stick.GetMouseControl().GetYPixelRange());
    EXPECT_EQ(row.xRange, stick.GetKeyboardControl().GetXPixelRange());
    EXPECT_EQ(row.yRange, stick.GetKeyboardControl().GetYPixelRange());
  }
}

TEST(CGUIImageParamJoystick, ADragStepReachesTheHostAndRepaintsWithoutAllocating)
{
  Objects::CCaptureParam x, y, z;
  x.GetParamInfo().SetMax(1.0f);
  y.GetParamInfo().SetMax(1.0f);
  x.SetValue(0.5f);
  y.SetValue(0.5f);
  CGUIImageParamJoystick stick(x, y, z);
  const auto thumb = Tessel::Testing::PlacePicture(32, 32, 1);
  stick.GetGraphics()->SetStateImage(PushableWidget::kNormal, *thumb, nullptr);
  stick.GetGraphics()->SetStateImage(PushableWidget::kHover, *thumb, nullptr);
  stick.SetSize(C2DSize(200, 200));
  Tessel::Testing::CRecordingHost host(C2DSize(200, 200));
  stick.SetHost(&host, nullptr);
  // Room for the recorder's own entries; without it, growing this vector during the drag could be
  // counted as an allocation of the widget.
  host.invalidated.reserve(16);
  Tessel::Testing::CTarget target(200, 200);
  const Graphics::CSimple2DRegion region(C2DRectangle(0, 0, 200, 200));

  // The first drawing of the thumb prepares the image once.
  stick.GetGraphics()->Draw(*target.surface, &region);
  // The press lands on the thumb, which starts at trunc(0.5 * 200 + 0.5) - 16 = 84 and is 32 wide.
  stick.GetMouseTarget().OnLeftButtonDown(CPointerEvent(C2DPoint(100, 100)));
  // Built before the counter starts, so that the counted block holds just the drag and the
  // drawing.
  const CPointerEvent steps[] = {CPointerEvent(C2DPoint(101, 100)), CPointerEvent(C2DPoint(102, 101))};
  // Drops what the setup and the press recorded, while the vector keeps its reserved capacity.
  host.invalidated.clear();
  {
    Tessel::Testing::CAllocationCounter allocations;
    for (const CPointerEvent& step : steps)
    {
      stick.GetMouseTarget().OnMouseDrag(step);
      stick.GetGraphics()->Draw(*target.surface, &region);
    }
    EXPECT_EQ(0u, allocations.GetCount());
  }
  // Each move, x's and then y's: where the thumb was, then where it is.
  Strings rectangles;
  for (const C2DRectangle& r : host.invalidated)
    rectangles.push_back(RectText(r));
  // One pointer pixel moves the thumb by one pixel. The first step changes x alone and gives one
  // pair; the second changes x and y and gives two, with (86, 84) as the place in between.
  EXPECT_EQ((Strings{"84,84 32x32", "85,84 32x32", "85,84 32x32", "86,84 32x32", "86,84 32x32", "86,85 32x32"}),
            rectangles);
  stick.GetMouseTarget().OnLeftButtonUp(CPointerEvent(C2DPoint(102, 101)));
  // The drag must not leave the parameter captured once the button is released.
  EXPECT_FALSE(x.IsCaptured());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
