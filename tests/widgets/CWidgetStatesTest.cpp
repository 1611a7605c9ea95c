#include <gtest/gtest.h>

#include <memory>

#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/support/SNotificationCount.h"
#include "widgets/CInactiveWidgetState.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Tessel::Testing::CTestLightWidget;

// A widget without host: it has no keyboard focus; the pointer comes and
// goes through its own mouse target, as the adapter routes it.
struct SWidget
{
  void SetOver(bool over)
  {
    if (over)
      widget.GetMouseTarget().OnMouseEnter(event);
    else
      widget.GetMouseTarget().OnMouseLeave(event);
  }

  CTestLightWidget widget{C2DRectangle(0, 0, 10, 10)};
  Tessel::Testing::CFakeEvent event;
};

TEST(CPushableWidgetState, FirstMatchWinsDisabledPushedHoverNormal)
{
  struct SCase
  {
    bool enabled;
    bool over;
    bool pushed;
    PushableWidget::EStateValue expected;
  };
  const SCase cases[] = {
    {true, false, false, PushableWidget::kNormal},  {true, true, false, PushableWidget::kHover},
    {true, true, true, PushableWidget::kPushed},    {true, false, true, PushableWidget::kPushed},
    {false, true, true, PushableWidget::kDisabled}, {false, false, false, PushableWidget::kDisabled},
  };
  SWidget w;
  CPushableWidgetState state(w.widget);
  for (const SCase& test : cases)
  {
    SCOPED_TRACE(testing::Message() << "enabled " << test.enabled << " over " << test.over << " pushed "
                                    << test.pushed);
    w.widget.SetEnabled(test.enabled);
    w.SetOver(test.over);
    state.SetPushed(test.pushed);
    EXPECT_EQ(test.expected, state.GetValue());
  }
}

TEST(CPushableWidgetState, APressedWidgetDisabledThenEnabledShowsPushedAgain)
{
  SWidget w;
  CPushableWidgetState state(w.widget);
  w.SetOver(true);
  state.SetPushed(true);
  w.widget.SetEnabled(false);
  EXPECT_EQ(PushableWidget::kDisabled, state.GetValue());
  w.widget.SetEnabled(true);
  EXPECT_EQ(PushableWidget::kPushed, state.GetValue());
  // Released under the pointer, then the pointer leaves.
  state.SetPushed(false);
  EXPECT_EQ(PushableWidget::kHover, state.GetValue());
  w.SetOver(false);
  EXPECT_EQ(PushableWidget::kNormal, state.GetValue());
}

TEST(CPushableWidgetState, OnlyARealChangeNotifies)
{
  SWidget w;
  CPushableWidgetState state(w.widget);
  Tessel::Testing::SNotificationCount changes(state.GetValueChangedEvent());
  state.SetPushed(false);
  state.SetValue(PushableWidget::kNormal);
  EXPECT_EQ(0, changes.count);
  state.SetPushed(true);
  state.SetPushed(true);
  EXPECT_EQ(1, changes.count);
  // The widget's state changes under a pressed widget: the shown state
  // stays pushed, and nothing is told.
  w.SetOver(true);
  EXPECT_EQ(1, changes.count);
  state.SetValue(PushableWidget::kPushed);
  EXPECT_EQ(1, changes.count);
}

TEST(CPushableWidgetState, GoneStatesNoLongerListenToTheWidget)
{
  SWidget w;
  {
    CPushableWidgetState pushable(w.widget);
    CInactiveWidgetState inactive(w.widget);
  }
  // A listener left behind would run on a state that is gone: the
  // sanitizer reports it.
  w.widget.SetEnabled(false);
  w.SetOver(true);
  EXPECT_EQ(GUI::IWidgetBase::kStateDisabled, w.widget.GetState().GetValue());
}

TEST(CInactiveWidgetState, FollowsTheEnabledFlagOnlyAndStartsDisabledOnADisabledWidget)
{
  SWidget w;
  w.widget.SetEnabled(false);
  CInactiveWidgetState state(w.widget);
  EXPECT_EQ(InactiveWidget::kDisabled, state.GetValue());
  Tessel::Testing::SNotificationCount changes(state.GetValueChangedEvent());
  w.widget.SetEnabled(true);
  EXPECT_EQ(InactiveWidget::kNormal, state.GetValue());
  w.SetOver(true);
  EXPECT_EQ(InactiveWidget::kNormal, state.GetValue());
  EXPECT_EQ(1, changes.count);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
