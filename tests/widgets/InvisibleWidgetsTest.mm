#include <gtest/gtest.h>

#include <memory>

#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/CCountedAction.h"
#include "tests/widgets/CPressableWidgetTest.h"
#include "widgets/CGUIInvisibleActionButton.h"
#include "widgets/CGUIInvisibleParamButton.h"
#include "widgets/CGUIInvisibleParamToggleSwitch.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Testing::kButtonPosition;
using Testing::kButtonSize;
using Testing::kInButton;
using Testing::kOffButton;

class InvisibleWidgetsTest : public Tessel::Testing::CPressableWidgetTest
{
protected:
  // The widget sized as the skin builder sizes it, from "width" and
  // "height" alone, and shown.
  template <typename TWidget>
  TWidget& Make(std::unique_ptr<TWidget> widget)
  {
    widget->GetGraphics()->SetSize(kButtonSize);
    return Show(std::move(widget));
  }
  // A parameter of the integer values 0 to max at value.
  Objects::CCaptureParam& IntegerParam(float value, float max) { return MakeParam(value, max, 1).param; }

  // At exactly that point, the pointer moved there first, as a hand's is.
  void PressAt(const C2DPoint& point)
  {
    MouseExactly(NSMouseMoved, point.x, point.y);
    MouseExactly(NSLeftMouseDown, point.x, point.y);
  }
  void ReleaseAt(const C2DPoint& point) { MouseExactly(NSLeftMouseUp, point.x, point.y); }

  // They outlive the shown widget, which goes at the tear-down.
  Tessel::Testing::CCountedAction placeholder;
  Tessel::Testing::CCountedAction first;
  Tessel::Testing::CCountedAction second;
};

TEST_F(InvisibleWidgetsTest, AButtonIsHitAllOverItsRectangleWhateverLiesUnderItAndNowhereElse)
{
  // Artwork under the button's left half and beyond it; the right half lies
  // over the bare root, which takes no mouse.
  const C2DRectangle artworkRect(0, kButtonPosition.y, kButtonPosition.x + kButtonSize.width / 2, kButtonSize.height);
  auto* artwork = new Tessel::Testing::CClickCountingWidget(artworkRect);
  Root().AddChild(artwork, true);
  CGUIInvisibleParamButton& button = Make(std::make_unique<CGUIInvisibleParamButton>(IntegerParam(0.0f, 100.0f)));
  EXPECT_TRUE(button.GetGraphics()->IsTransparent());

  // The button draws nothing: the artwork and the root show through.
  const C2DPoint overArtwork(kButtonPosition.x + 2, kInButton.y);
  const C2DPoint overNothing(kButtonPosition.x + kButtonSize.width - 2, kInButton.y);
  EXPECT_EQ(0xFF0000u, ShownPixel(overArtwork.x, overArtwork.y));
  EXPECT_EQ(kRootColor, ShownPixel(overNothing.x, overNothing.y));

  // Its four corners (the toolkit's hit test leaves out a widget's left
  // column and top row) and the two halves step it; the artwork sees
  // nothing.
  const int left = kButtonPosition.x + 1;
  const int top = kButtonPosition.y + 1;
  const int right = kButtonPosition.x + kButtonSize.width - 1;
  const int bottom = kButtonPosition.y + kButtonSize.height - 1;
  const C2DPoint inside[] = {C2DPoint(left, top),     C2DPoint(right, top), C2DPoint(left, bottom),
                             C2DPoint(right, bottom), overArtwork,          overNothing};
  for (const C2DPoint& at : inside)
  {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    PressAt(at);
    EXPECT_TRUE(button.GetPushableState().IsPushed());
    ReleaseAt(at);
    EXPECT_FALSE(button.GetPushableState().IsPushed());
  }
  EXPECT_EQ(6.0f, Param().GetValue());
  EXPECT_EQ(0, artwork->clicks);

  // Just outside: the artwork's click, or no one's.
  for (const C2DPoint& at : {C2DPoint(left - 2, kInButton.y), C2DPoint(right + 1, kInButton.y),
                             C2DPoint(kInButton.x, bottom + 1), C2DPoint(kInButton.x, top - 2), kOffButton})
  {
    PressAt(at);
    ReleaseAt(at);
  }
  EXPECT_EQ(6.0f, Param().GetValue());
  EXPECT_EQ(1, artwork->clicks);
}

TEST_F(InvisibleWidgetsTest, AParamButtonAtItsLastPositionWrapsUnlessLoopingIsOff)
{
  struct SRow
  {
    bool loop;
    Strings log;
  };
  const SRow rows[] = {{true, {"begin", "set 0.00", "end"}}, {false, {"begin", "end"}}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.loop);
    Make(std::make_unique<CGUIInvisibleParamButton>(IntegerParam(2.0f, 2.0f))).SetLoop(row.loop);
    Click();
    EXPECT_EQ(row.log, Take());
  }
}

TEST_F(InvisibleWidgetsTest, AToggleSwitchOnManyValuesIsAtTheTopWhileHeldAndAtTheBottomLetGo)
{
  auto& toggle = Make(std::make_unique<CGUIInvisibleParamToggleSwitch>(IntegerParam(0.0f, 4.0f)));
  EXPECT_EQ(2, toggle.GetControl().GetEffectivePositionsCount());
  MouseAt(NSMouseMoved, kInButton);
  PressAt(kInButton);
  EXPECT_TRUE(toggle.GetPushableState().IsPushed());
  EXPECT_EQ((Strings{"begin", "set 4.00"}), Take());
  ReleaseAt(kInButton);
  EXPECT_FALSE(toggle.GetPushableState().IsPushed());
  EXPECT_EQ((Strings{"set 0.00", "end"}), Take());
}

TEST_F(InvisibleWidgetsTest, AnActionButtonFollowsItsActionUntilAnotherIsConnected)
{
  first.SetEnabled(false);
  auto& button = Make(std::make_unique<CGUIInvisibleActionButton>(placeholder));
  button.GetActionConnector().Connect(first);
  EXPECT_FALSE(button.IsEnabled());
  EXPECT_EQ(PushableWidget::kDisabled, button.GetPushableState().GetValue());
  Click();
  EXPECT_EQ(0, first.runs);

  first.SetEnabled(true);
  EXPECT_TRUE(button.IsEnabled());
  Click();
  EXPECT_EQ(1, first.runs);

  // Re-connected: the first action no longer moves it, the second does.
  button.GetActionConnector().Connect(second);
  first.SetEnabled(false);
  EXPECT_TRUE(button.IsEnabled());
  second.SetEnabled(false);
  EXPECT_FALSE(button.IsEnabled());
  second.SetEnabled(true);
  Click();
  EXPECT_EQ(1, second.runs);
  EXPECT_EQ(1, first.runs);
  EXPECT_EQ(0, placeholder.runs);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
