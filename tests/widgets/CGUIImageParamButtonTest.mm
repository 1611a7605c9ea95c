#include <gtest/gtest.h>

#include <memory>

#include "tests/widgets/CPressableWidgetTest.h"
#include "widgets/CGUIImageParamButton.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Testing::kInButton;
using Testing::kOffButton;

// The frame colours of the pushed and the disabled strips follow those of
// the other states' strip; the pictures are read on buttons of at most
// four frames.
constexpr int kPushedFirst = 4;
constexpr int kDisabledFirst = 8;

class CGUIImageParamButtonTest : public Tessel::Testing::CPressableWidgetTest
{
protected:
  // A button over a parameter of 0 to max at value, made as the skin
  // builder makes it: images count, state strips loaded from PNG files (the
  // normal, focus and hover states share one), then the size of a frame.
  CGUIImageParamButton& Make(int imagesCount, float value, float max = 1.0f, int type = 2)
  {
    MakeParam(value, max, type);
    auto made = std::make_unique<CGUIImageParamButton>(Param());
    CParamKnobGraphics& drawer = *made->GetGraphics();
    drawer.SetImagesCount(imagesCount);
    Graphics::ISharedImage& normal = strips.Strip(Testing::kButtonSize, imagesCount);
    for (int state : {PushableWidget::kNormal, PushableWidget::kFocus, PushableWidget::kHover})
      drawer.SetStateImage(state, normal, nullptr);
    drawer.SetStateImageWithAlpha(PushableWidget::kPushed, strips.Strip(Testing::kButtonSize, imagesCount, kPushedFirst),
                                  nullptr, 255);
    drawer.SetStateImage(PushableWidget::kDisabled, strips.Strip(Testing::kButtonSize, imagesCount, kDisabledFirst),
                         nullptr);
    drawer.FitSizeToImages();
    return Show(std::move(made));
  }
};

TEST_F(CGUIImageParamButtonTest, AClickStepsOnePositionAtItsReleaseAndWrapsOnlyWhenLooping)
{
  struct SRow
  {
    const char* name;
    int imagesCount;
    float value;
    Strings log;
    bool loop = true;
    int clicks = 1;
    NSUInteger flags = 0;
    int type = 2;
    float max = 1.0f;
    int positions = 0; // 0: the images count's
  };
  const SRow rows[] = {
    {"two positions, looping", 2, 0.0f, {"begin", "set 1.00", "end", "begin", "set 0.00", "end"}, true, 2},
    {"three at the last, looping", 3, 1.0f, {"begin", "set 0.00", "end"}},
    {"three at the last, not looping", 3, 1.0f, {"begin", "end"}, false},
    {"four from the second", 4, 1.0f / 3.0f, {"begin", "set 0.67", "end"}, false},
    {"integer of five values over three images", 3, 0.0f, {"begin", "set 2.00", "end"}, true, 1, 0, 1, 4.0f},
    {"one image", 1, 0.0f, {"begin", "end"}},
    {"continuous control", 2, 0.0f, {"begin", "end"}, true, 1, 0, 2, 1.0f, -1},
    // Fine mode at the release gives two positions eleven.
    {"Shift", 2, 0.0f, {"begin", "set 0.10", "end"}, true, 1, NSShiftKeyMask},
    // An integer parameter has no fine mode: a whole step.
    {"Shift, integer", 5, 0.0f, {"begin", "set 1.00", "end"}, true, 1, NSShiftKeyMask, 1, 4.0f},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    CGUIImageParamButton& button = Make(row.imagesCount, row.value, row.max, row.type);
    button.SetLoop(row.loop);
    if (row.positions != 0)
      button.GetControl().SetPositionsCount(row.positions);
    // The modifiers at the release only: the release decides the step.
    for (int i = 0; i < row.clicks; ++i)
    {
      MouseAt(NSLeftMouseDown, kInButton);
      MouseAt(NSLeftMouseUp, kInButton, row.flags);
    }
    EXPECT_EQ(row.log, Take());
    EXPECT_FALSE(Param().IsCaptured());
  }
}

TEST_F(CGUIImageParamButtonTest, HeldItShowsThePushedStripAtItsFrameAndLetGoTheNextFrame)
{
  Make(4, 1.0f / 3.0f);
  EXPECT_EQ(1, Shown());
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  EXPECT_EQ(kPushedFirst + 1, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(2, Shown());

  // At the last position without looping it still presses and lets go.
  Make(3, 1.0f).SetLoop(false);
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  EXPECT_EQ(kPushedFirst + 2, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(2, Shown());
  EXPECT_EQ((Strings{"begin", "end"}), Take());
}

TEST_F(CGUIImageParamButtonTest, LeavingWhileHeldEndsTheGestureAndComingBackPressesAgain)
{
  Make(2, 0.0f);
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  EXPECT_EQ((Strings{"begin", "end"}), Take());
  EXPECT_EQ(0, Shown());
  // A release outside steps nothing, and the pointer coming back later
  // presses nothing.
  MouseAt(NSLeftMouseUp, kOffButton);
  MouseAt(NSMouseMoved, kInButton);
  EXPECT_TRUE(Take().empty());

  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  MouseAt(NSLeftMouseDragged, kInButton);
  EXPECT_EQ(kPushedFirst, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ((Strings{"begin", "end", "begin", "set 1.00", "end"}), Take());
}

TEST_F(CGUIImageParamButtonTest, AKeyPressesAtKeyDownAndStepsOnceAtKeyUp)
{
  CGUIImageParamButton& button = Make(2, 0.0f);
  button.GetControl().SetFineRatio(10);
  Click();
  Take();
  // The click that gave the focus stepped once.
  float expected = 1.0f;
  for (NSString* key : PressKeys())
  {
    SCOPED_TRACE(testing::Message() << "key " << [key characterAtIndex:0]);
    // Held down: the repeats press nothing more. Shift leaves the step
    // whole: the keys do not touch fine mode.
    Key(NSKeyDown, key, NSShiftKeyMask);
    Key(NSKeyDown, key, NSShiftKeyMask);
    EXPECT_EQ((Strings{"begin"}), Take());
    EXPECT_EQ(kPushedFirst + static_cast<int>(expected), Shown());
    Key(NSKeyUp, key, NSShiftKeyMask);
    expected = 1.0f - expected;
    EXPECT_EQ((Strings{expected == 1.0f ? "set 1.00" : "set 0.00", "end"}), Take());
  }

  // "d" alone resets, outside any gesture.
  Param().GetParamInfo().SetDefault(1.0f);
  Key(@"D");
  Key(@"x");
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(button.GetUserKeyboardTarget().IsPressed());
  Key(@"d");
  EXPECT_EQ((Strings{"set outside 1.00"}), Take());
}

TEST_F(CGUIImageParamButtonTest, AltClickAndTheRightButtonResetToTheDefault)
{
  struct SRow
  {
    const char* name;
    NSEventType down;
    NSEventType up;
    NSUInteger flags;
  };
  const SRow rows[] = {{"Alt-click", NSLeftMouseDown, NSLeftMouseUp, NSAlternateKeyMask},
                       {"right button", NSRightMouseDown, NSRightMouseUp, 0}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    Make(3, 1.0f);
    Param().GetParamInfo().SetDefault(0.5f);
    MouseAt(row.down, kInButton, row.flags);
    MouseAt(row.up, kInButton, row.flags);
    EXPECT_EQ((Strings{"begin", "set 0.50", "end"}), Take());
  }

  // Inside a press the right button's reset joins the press's gesture,
  // which the left release ends with its step.
  Param().SetValue(0.0f);
  Take();
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSRightMouseDown, kInButton);
  MouseAt(NSRightMouseUp, kInButton);
  EXPECT_TRUE(Param().IsCaptured());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ((Strings{"begin", "set 0.50", "set 1.00", "end"}), Take());
}

TEST_F(CGUIImageParamButtonTest, ADoubleClickStepsTwice)
{
  Make(3, 0.0f);
  DoubleClick();
  EXPECT_EQ((Strings{"begin", "set 0.50", "end", "begin", "set 1.00", "end"}), Take());
}

TEST_F(CGUIImageParamButtonTest, DisabledWhileHeldItEndsTheGestureAtTheReleaseWithoutAStep)
{
  CGUIImageParamButton& button = Make(2, 0.0f);
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  button.SetEnabled(false);
  EXPECT_EQ(kDisabledFirst, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ((Strings{"begin", "end"}), Take());
  EXPECT_FALSE(Param().IsCaptured());
  // Enabled again: not pushed, and the next click steps.
  button.SetEnabled(true);
  EXPECT_EQ(0, Shown());
  Click();
  EXPECT_EQ((Strings{"begin", "set 1.00", "end"}), Take());

  // Disabled, it takes no click at all.
  button.SetEnabled(false);
  Click();
  EXPECT_TRUE(Take().empty());

  // Enabled again while still held: pushed, and the release steps.
  button.SetEnabled(true);
  MouseAt(NSLeftMouseDown, kInButton);
  button.SetEnabled(false);
  button.SetEnabled(true);
  EXPECT_EQ(kPushedFirst + 1, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ((Strings{"begin", "set 0.00", "end"}), Take());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
