/*
 * Checks a drawer that shows nothing but has a size and can take hits. Hit testing is off until
 * switched on, and from then on the size decides; drawing leaves the target's pixels at zero, and
 * changing the size or the flags raises no redraw request.
 */
#include <gtest/gtest.h>

#include <climits>

#include "graphics/C2DEmptyGraphics.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;

TEST(C2DEmptyGraphics, TakesExactlyThePointsOfItsAreaOnceHitTestable)
{
  C2DEmptyGraphics drawer;
  drawer.SetSize(C2DSize(30, 20));
  EXPECT_FALSE(drawer.HitTest(C2DPoint(5, 5)));
  EXPECT_FALSE(drawer.IsTransparent());
  drawer.SetHitTestable(true);
  drawer.SetTransparent(true);
  EXPECT_TRUE(drawer.IsTransparent());

  // The area is half open: 30 x 20 takes x from 0 to 29 and y from 0 to 19. The INT_MIN and
  // INT_MAX rows catch a range check whose arithmetic overflows.
  const struct
  {
    C2DPoint point;
    bool hit;
  } rows[] = {
    {{0, 0}, true},   {{29, 19}, true},     {{29, 0}, true},      {{0, 19}, true},
    {{30, 0}, false}, {{0, 20}, false},     {{-1, 5}, false},     {{5, -1}, false},
    {{INT_MIN, 0}, false}, {{0, INT_MAX}, false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
    EXPECT_EQ(row.hit, drawer.HitTest(row.point));
  }

  // An empty area takes nothing.
  drawer.SetSize(C2DSize(0, 20));
  EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
}

TEST(C2DEmptyGraphics, DrawsNothingAndAsksForNoRedraw)
{
  C2DEmptyGraphics drawer;
  Tessel::Testing::CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  Tessel::Testing::CCounter sizes;
  drawer.GetSizeChangedEvent().AddListener(sizes);
  drawer.SetSize(C2DSize(8, 8));
  drawer.SetHitTestable(true);
  drawer.SetTransparent(true);
  Tessel::Testing::CTarget target(8, 8);
  drawer.Draw(*target.surface, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(0u, target.At(x, y)) << x << "," << y;
  EXPECT_TRUE(redraws.requests.empty());
  EXPECT_EQ(1, sizes.count);
  // The recorders are declared after the drawer and so are destroyed before it; they must be off
  // its events by then.
  drawer.GetRedrawEvent().RemoveListener(&redraws);
  drawer.GetSizeChangedEvent().RemoveListener(&sizes);
}
