/*
 * Checks CPushableImageWidgetGraphics, which watches a state value and shows the image stored
 * under that value's number. A changed value drives it: the drawer switches images and sends a
 * redraw of its full size through its own event. The state is created before the drawer and
 * outlives it; an inner scope ends the drawer early to show that it lets go of its images and that
 * the value can still change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/TValue.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using namespace Tessel::DataModel::GUIWidgets;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTarget;
using Tessel::Testing::PlacePicture;

namespace {

using State = Tessel::Core::TValue<PushableWidget::EStateValue>;

// The tag of the state image drawn at (0, 0), 0 for none.
int DrawnState(CPushableImageWidgetGraphics& drawer)
{
  // A fresh target is all 0 and the tag sits in the blue byte, so the tags used here are above 0.
  CTarget target(4, 4);
  drawer.Draw(*target.surface, nullptr);
  return static_cast<int>(target.At(0, 0) & 255);
}

} // namespace

TEST(CPushableImageWidgetGraphics, DrawsTheImageOfTheStateValueAndRedrawsThroughItsOwnEvent)
{
  // The enumerators serve as image indexes and the loops below pass plain ints, so a reordering
  // has to stop the build.
  static_assert(PushableWidget::kDisabled == 0 && PushableWidget::kNormal == 1 && PushableWidget::kFocus == 2 &&
                PushableWidget::kHover == 3 && PushableWidget::kPushed == 4);
  // Image i is 4 + i wide with tag 10 + i: state 2 shows tag 12 at width 6, and image 4 makes the
  // drawer 8 wide.
  std::vector<std::unique_ptr<ISharedImage>> images;
  for (int i = 0; i < 5; ++i)
    images.push_back(PlacePicture(4 + i, 4, static_cast<std::uint8_t>(10 + i)));

  State state(PushableWidget::kDisabled);
  CRedrawRecorder redraws;
  {
    CPushableImageWidgetGraphics drawer(state);
    for (int i = 0; i < 5; ++i)
      drawer.SetStateImage(i, *images[i], nullptr);
    // States run from 0 to 4, so index 5 is ignored: the share count stays at 2, the test's own
    // object and the drawer's for state 0.
    drawer.SetStateImage(5, *images[0], nullptr);
    EXPECT_EQ(2, images[0]->GetShareCount());
    drawer.AdjustSizeToImages();
    EXPECT_EQ(C2DSize(8, 4), drawer.GetSize());
    EXPECT_EQ(10, DrawnState(drawer));
    drawer.GetRedrawEvent().AddListener(redraws);

    state.SetValue(PushableWidget::kFocus);
    ASSERT_EQ(1u, redraws.requests.size());
    EXPECT_EQ("0,0 8x4", Tessel::Testing::RectText(redraws.requests[0]));
    EXPECT_EQ(12, DrawnState(drawer));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 3)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(6, 3)));

    // The size the owner gives is the size of the redraws too.
    drawer.SetSize(C2DSize(20, 10));
    state.SetValue(PushableWidget::kPushed);
    ASSERT_EQ(2u, redraws.requests.size());
    EXPECT_EQ("0,0 20x10", Tessel::Testing::RectText(redraws.requests[1]));
    EXPECT_EQ(14, DrawnState(drawer));

    // The alpha belongs to state 3 alone, so transparency follows the state being shown.
    drawer.SetStateImageWithAlpha(3, *images[3], nullptr, 100);
    state.SetValue(PushableWidget::kHover);
    EXPECT_TRUE(drawer.IsTransparent());
    state.SetValue(PushableWidget::kNormal);
    EXPECT_FALSE(drawer.IsTransparent());
    drawer.GetRedrawEvent().RemoveListener(&redraws);
  }
  // Once the drawer is gone, the value changes without it.
  state.SetValue(PushableWidget::kFocus);
  EXPECT_EQ(1, images[0]->GetShareCount());

  // A drawer shows the value it finds at construction; an empty state image
  // shows nothing.
  CPushableImageWidgetGraphics hover(state);
  // The value was left at kFocus, which has no image in this drawer, so the first draw gives 0;
  // kNormal then gives tag 11.
  hover.SetStateImage(1, *images[1], nullptr);
  hover.SetSize(C2DSize(4, 4));
  EXPECT_EQ(0, DrawnState(hover));
  state.SetValue(PushableWidget::kNormal);
  EXPECT_EQ(11, DrawnState(hover));
}

TEST(CPushableImageWidgetGraphics, AStateWithoutAPictureIsHitAnywhereInTheDrawersArea)
{
  const auto normal = PlacePicture(4, 4, 1);
  const auto pushed = PlacePicture(8, 6, 2);
  State state(PushableWidget::kNormal);
  CPushableImageWidgetGraphics drawer(state);
  drawer.SetStateImage(PushableWidget::kNormal, *normal, nullptr);
  drawer.SetStateImage(PushableWidget::kPushed, *pushed, nullptr);
  drawer.AdjustSizeToImages();
  struct SCase
  {
    PushableWidget::EStateValue state;
    C2DPoint point;
    bool hit;
  };
  // Where the state has a picture, the picture decides: (5, 3) misses the 4 by 4 one of kNormal.
  // kHover and kDisabled have none, so the drawer's 8 by 6 area decides: (7, 5) hits, (8, 3) and
  // (3, -1) miss.
  const SCase cases[] = {
    {PushableWidget::kNormal, C2DPoint(3, 3), true},  {PushableWidget::kNormal, C2DPoint(5, 3), false},
    {PushableWidget::kHover, C2DPoint(5, 3), true},   {PushableWidget::kHover, C2DPoint(7, 5), true},
    {PushableWidget::kHover, C2DPoint(8, 3), false},  {PushableWidget::kHover, C2DPoint(3, -1), false},
    {PushableWidget::kPushed, C2DPoint(7, 5), true},  {PushableWidget::kDisabled, C2DPoint(0, 0), true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    state.SetValue(c.state);
    EXPECT_EQ(drawer.HitTest(c.point), c.hit);
  }
}
