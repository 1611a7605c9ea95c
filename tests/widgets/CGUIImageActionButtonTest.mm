#include <gtest/gtest.h>

#include "tests/widgets/CCountedAction.h"
#include "tests/widgets/StateImages.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageActionButton.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Tessel::Testing::CCountedAction;
using Tessel::Testing::FrameOfColor;
using Testing::kButtonPosition;
using Testing::kInButton;
using Testing::kOffButton;

class CGUIImageActionButtonTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    button = new CGUIImageActionButton(action);
    Tessel::Testing::SetStateImages(*button->GetGraphics());
    button->SetPosition(kButtonPosition);
    Root().AddChild(button, true);
    ASSERT_TRUE(ShowWindow());
    // The pointer comes in from outside, as a hand's does.
    MouseAt(NSMouseMoved, kOffButton);
  }

  void MouseAt(NSEventType type, const C2DPoint& point, NSInteger clicks = 1)
  {
    Mouse(type, point.x, point.y, 0, clicks);
  }
  void Key(NSEventType type) { [Window() sendEvent:KeyEvent(Window(), type, @"\r", @"\r")]; }
  // The state image the window shows in the middle of the button.
  int Shown() { return FrameOfColor(ShownPixel(kInButton.x, kInButton.y)); }

  CCountedAction action;
  CGUIImageActionButton* button = nullptr;
};

TEST_F(CGUIImageActionButtonTest, OnlyAReleaseShownPushedOverTheButtonRuns)
{
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  EXPECT_EQ(0, action.runs) << "a press runs nothing";
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(1, action.runs);
  EXPECT_EQ(PushableWidget::kHover, Shown());

  // Dragged out: shown up, and a release there runs nothing.
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  EXPECT_EQ(PushableWidget::kFocus, Shown());
  MouseAt(NSLeftMouseUp, kOffButton);
  EXPECT_EQ(1, action.runs);

  // Out and back in: pushed again, and the release runs.
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  MouseAt(NSLeftMouseDragged, kInButton);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(2, action.runs);

  // The second click of a double click runs again.
  MouseAt(NSLeftMouseDown, kInButton, 1);
  MouseAt(NSLeftMouseUp, kInButton, 1);
  MouseAt(NSLeftMouseDown, kInButton, 2);
  MouseAt(NSLeftMouseUp, kInButton, 2);
  EXPECT_EQ(4, action.runs);
  EXPECT_EQ(PushableWidget::kHover, Shown());
}

TEST_F(CGUIImageActionButtonTest, ReturnRunsOnceAtKeyUpWhereverThePointerIs)
{
  button->SetFocus(true);
  MouseAt(NSMouseMoved, kOffButton);
  Key(NSKeyDown);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  // Held down: the repeats push nothing more.
  Key(NSKeyDown);
  Key(NSKeyDown);
  EXPECT_EQ(0, action.runs);
  Key(NSKeyUp);
  EXPECT_EQ(1, action.runs);
  EXPECT_EQ(PushableWidget::kFocus, Shown());
  // Another key is not the button's.
  [Window() sendEvent:KeyEvent(Window(), NSKeyDown, @"x", @"x")];
  [Window() sendEvent:KeyEvent(Window(), NSKeyUp, @"x", @"x")];
  EXPECT_EQ(1, action.runs);
}

TEST_F(CGUIImageActionButtonTest, ADisabledActionShowsTheDisabledImageAndNeverRuns)
{
  action.SetEnabled(false);
  EXPECT_FALSE(button->IsEnabled());
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
  button->SetFocus(true);
  Key(NSKeyDown);
  Key(NSKeyUp);
  EXPECT_EQ(0, action.runs);

  action.SetEnabled(true);
  EXPECT_TRUE(button->IsEnabled());
}

TEST_F(CGUIImageActionButtonTest, AnActionDisabledWhileHeldLetsTheButtonGoWithoutRunning)
{
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  action.SetEnabled(false);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(0, action.runs);
  // Enabled again after the release: not pushed, and the next click runs.
  action.SetEnabled(true);
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(1, action.runs);

  // Enabled again while still held: pushed, and the release runs.
  MouseAt(NSLeftMouseDown, kInButton);
  action.SetEnabled(false);
  action.SetEnabled(true);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(2, action.runs);
}

TEST_F(CGUIImageActionButtonTest, TheButtonFollowsOnlyTheActionLastConnected)
{
  CCountedAction disabled;
  disabled.SetEnabled(false);
  button->GetActionConnector().Connect(disabled);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(PushableWidget::kDisabled, Shown());

  CCountedAction last;
  button->GetActionConnector().Connect(last);
  EXPECT_TRUE(button->IsEnabled());
  // The earlier actions no longer move the button.
  action.SetEnabled(false);
  disabled.SetEnabled(true);
  disabled.SetEnabled(false);
  EXPECT_TRUE(button->IsEnabled());
  last.SetEnabled(false);
  EXPECT_FALSE(button->IsEnabled());
  last.SetEnabled(true);

  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(1, last.runs);
  EXPECT_EQ(0, action.runs + disabled.runs);

  // Gone, the button follows nothing: the action's event reaches no one.
  ASSERT_TRUE(Root().RemoveChild(button));
  delete button;
  last.SetEnabled(false);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
