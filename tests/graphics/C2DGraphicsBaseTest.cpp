/*
 * Checks how the base drawer stores its size: negative extents become 0, and the changed event
 * fires only when the clamped size differs from the stored one.
 */
#include <gtest/gtest.h>

#include "graphics/C2DGraphicsBase.h"
#include "tests/graphics/CRecordingDrawers.h"

using namespace Tessel;
using namespace Tessel::Graphics;
using Tessel::Core::C2DSize;
using Tessel::Testing::CCounter;

namespace {

class CPlainDrawer : public C2DGraphicsBase
{
public:
  void Draw(IDrawSurface&, const ISimple2DRegion*) override {}
  bool HitTest(const Core::C2DPoint&) override { return false; }
  bool IsTransparent() override { return true; }
};

} // namespace

TEST(C2DGraphicsBase, SetSizeClampsNegativeExtentsAndFiresOnlyOnARealChange)
{
  CPlainDrawer drawer;
  CCounter changes;
  drawer.GetSizeChangedEvent().AddListener(changes);
  EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
  struct Step
  {
    C2DSize set;
    C2DSize size;
    int changes;
  };
  // The steps share one drawer, so the changes add up. {-4, -1} clamps to the {0, 0} already set
  // and fires nothing; {-5, 3} after {5, 3} clamps to {0, 3} and fires the second event.
  const Step steps[] = {
    {{0, 0}, {0, 0}, 0},    {{-4, -1}, {0, 0}, 0}, {{5, 3}, {5, 3}, 1},  {{5, 3}, {5, 3}, 1},
    {{-5, 3}, {0, 3}, 2},   {{0, -9}, {0, 0}, 3},  {{7, 0}, {7, 0}, 4},
  };
  for (const Step& s : steps)
  {
    SCOPED_TRACE(::testing::Message() << "set " << s.set.width << " x " << s.set.height);
    drawer.SetSize(s.set);
    EXPECT_EQ(s.size, drawer.GetSize());
    EXPECT_EQ(s.changes, changes.count);
  }
  drawer.GetSizeChangedEvent().RemoveListener(&changes);
}
