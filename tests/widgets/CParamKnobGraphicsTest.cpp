/*
 * Checks how the knob drawer answers hit tests when only some of its states have a picture. Two
 * states get strips, the drawer is fitted to them, and the state value it was built with is then
 * switched between hit tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/TValue.h"
#include "tests/widgets/FrameStrips.h"
#include "widgets/CParamKnobGraphics.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;

TEST(CParamKnobGraphics, AStateWithoutAStripIsHitAnywhereInTheDrawersArea)
{
  Objects::CCaptureParam param;
  Controls::CParamControl control(param);
  Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
  CParamKnobGraphics drawer(control, state);
  const auto normal = Tessel::Testing::MakeFrameStrip(C2DSize(4, 4), 2);
  const auto pushed = Tessel::Testing::MakeFrameStrip(C2DSize(8, 6), 2);
  drawer.SetStateImage(PushableWidget::kNormal, *normal, nullptr);
  drawer.SetStateImage(PushableWidget::kPushed, *pushed, nullptr);
  drawer.FitSizeToImages();
  ASSERT_EQ(drawer.GetSize(), C2DSize(8, 6));
  struct SCase
  {
    PushableWidget::EStateValue state;
    C2DPoint point;
    bool hit;
  };
  // The normal strip is 4 x 4, so x = 5 misses it although the drawer is 8 x 6. Hover has no strip
  // and is hit over the whole 8 x 6: (7, 5) is its last pixel, (8, 3) one column beyond.
  const SCase cases[] = {
    {PushableWidget::kNormal, C2DPoint(3, 3), true}, {PushableWidget::kNormal, C2DPoint(5, 3), false},
    {PushableWidget::kHover, C2DPoint(5, 3), true},  {PushableWidget::kHover, C2DPoint(7, 5), true},
    {PushableWidget::kHover, C2DPoint(8, 3), false}, {PushableWidget::kPushed, C2DPoint(7, 5), true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    state.SetValue(c.state);
    EXPECT_EQ(drawer.HitTest(c.point), c.hit);
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
