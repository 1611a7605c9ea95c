#include <gtest/gtest.h>

#include <memory>

#include "tests/widgets/CPressableWidgetTest.h"
#include "widgets/CGUIImageParamToggleSwitch.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Testing::kInButton;
using Testing::kOffButton;

class CGUIImageParamToggleSwitchTest : public Tessel::Testing::CPressableWidgetTest
{
protected:
  // A switch over a parameter of min to max, at its minimum, with state
  // image k of colour k loaded from PNG files, as the skin builder makes it.
  CGUIImageParamToggleSwitch& Make(float max = 1.0f, int type = 2, float min = 0.0f)
  {
    MakeParam(min, max, type, min);
    auto made = std::make_unique<CGUIImageParamToggleSwitch>(Param());
    CPushableImageWidgetGraphics& drawer = *made->GetGraphics();
    for (int state = 0; state < 5; ++state)
      drawer.SetStateImage(state, strips.Strip(Testing::kButtonSize, 1, state), nullptr);
    drawer.AdjustSizeToImages();
    return Show(std::move(made));
  }
};

TEST_F(CGUIImageParamToggleSwitchTest, HeldItIsAtTheTopOfTheRangeAndLetGoAtTheBottom)
{
  struct SRow
  {
    const char* name;
    int type;
    float min;
    float max;
    Strings log;
  };
  // Two positions whatever the parameter's values.
  const SRow rows[] = {{"real", 2, 0.0f, 1.0f, {"begin", "set 1.00", "set 0.00", "end"}},
                       {"integer of 5 values", 1, 0.0f, 4.0f, {"begin", "set 4.00", "set 0.00", "end"}},
                       {"integer from -2", 1, -2.0f, 3.0f, {"begin", "set 3.00", "set -2.00", "end"}}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    CGUIImageParamToggleSwitch& toggle = Make(row.max, row.type, row.min);
    EXPECT_EQ(2, toggle.GetControl().GetEffectivePositionsCount());
    MouseAt(NSMouseMoved, kInButton);
    EXPECT_EQ(PushableWidget::kHover, Shown());
    MouseAt(NSLeftMouseDown, kInButton);
    EXPECT_EQ(PushableWidget::kPushed, Shown());
    EXPECT_TRUE(Param().IsCaptured());
    MouseAt(NSLeftMouseUp, kInButton);
    EXPECT_EQ(PushableWidget::kHover, Shown());
    EXPECT_EQ(row.log, Take());
  }

  // The picture follows the state only.
  Param().SetValue(4.0f);
  EXPECT_EQ(PushableWidget::kHover, Shown());
}

TEST_F(CGUIImageParamToggleSwitchTest, LeavingWhileHeldLetsGoAndComingBackPressesAgain)
{
  Make();
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end"}), Take());
  EXPECT_EQ(PushableWidget::kFocus, Shown());

  MouseAt(NSLeftMouseDragged, kInButton);
  EXPECT_EQ((Strings{"begin", "set 1.00"}), Take());
  EXPECT_EQ(PushableWidget::kPushed, Shown());

  // Let go outside: back at the bottom from the moment it left, and a
  // later pass of the pointer presses nothing.
  MouseAt(NSLeftMouseDragged, kOffButton);
  MouseAt(NSLeftMouseUp, kOffButton);
  MouseAt(NSMouseMoved, kInButton);
  EXPECT_EQ((Strings{"set 0.00", "end"}), Take());
  EXPECT_EQ(PushableWidget::kHover, Shown());
}

TEST_F(CGUIImageParamToggleSwitchTest, AKeyHoldsItFromKeyDownToKeyUp)
{
  Make();
  Click();
  Take();
  for (NSString* key : PressKeys())
  {
    SCOPED_TRACE(testing::Message() << "key " << [key characterAtIndex:0]);
    Key(NSKeyDown, key);
    EXPECT_EQ(PushableWidget::kPushed, Shown());
    // Held down: the repeats press nothing more.
    Key(NSKeyDown, key);
    Key(NSKeyUp, key);
    EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end"}), Take());
  }
  // Other keys are not the switch's; Shift and Alt mean nothing either.
  Key(@"x");
  Key(@" ");
  MouseAt(NSLeftMouseDown, kInButton, NSAlternateKeyMask | NSShiftKeyMask);
  MouseAt(NSLeftMouseUp, kInButton, NSAlternateKeyMask | NSShiftKeyMask);
  EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end"}), Take());
}

TEST_F(CGUIImageParamToggleSwitchTest, AKeyWhileTheMouseHoldsItChangesNothingAndEitherReleaseLetsGo)
{
  Make();
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  Key(NSKeyDown, @"\r");
  EXPECT_EQ((Strings{"begin", "set 1.00"}), Take());
  Key(NSKeyUp, @"\r");
  EXPECT_EQ((Strings{"set 0.00", "end"}), Take());
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_TRUE(Take().empty());

  // The other way round: the mouse's release lets the key's press go.
  Key(NSKeyDown, @"\r");
  Click();
  Key(NSKeyUp, @"\r");
  EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end"}), Take());
}

TEST_F(CGUIImageParamToggleSwitchTest, ADoubleClickIsOneMorePressAndTheRightButtonIsNotTheSwitchs)
{
  Make();
  DoubleClick();
  EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end", "begin", "set 1.00", "set 0.00", "end"}), Take());
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSRightMouseDown, kInButton);
  MouseAt(NSRightMouseUp, kInButton);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Param().IsCaptured());
}

// Held by a key, the switch lets go when the pointer leaves it; once the
// key is up, nothing holds it, and the pointer coming back must not press
// it, which would leave the parameter at the top in an open gesture.
TEST_F(CGUIImageParamToggleSwitchTest, AKeyReleaseForgetsAHoldThePointerTookAway)
{
  Make();
  MouseAt(NSMouseMoved, kInButton);
  Click();
  Take();
  Key(NSKeyDown, @"\r");
  MouseAt(NSMouseMoved, kOffButton);
  Key(NSKeyUp, @"\r");
  EXPECT_EQ((Strings{"begin", "set 1.00", "set 0.00", "end"}), Take());
  MouseAt(NSMouseMoved, kInButton);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Param().IsCaptured());
  EXPECT_EQ(PushableWidget::kHover, Shown());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
