#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/Controls/CParamControl.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/widgets/CRecordedParam.h"
#include "widgets/CGUISysParamCheckBox.h"
#include "widgets/CGUISysParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;

// A parameter of 0 to 1.
struct SNativeParam : Tessel::Testing::CRecordedParam
{
  explicit SNativeParam(float value) : CRecordedParam(value, 1.0f) {}
};

class NativeParamControlsTest : public GUI::Testing::CNativeControlTest
{
protected:
  template <typename TWidget>
  void Create(TWidget& widget, int y)
  {
    widget.SetPosition(C2DPoint(20, y));
    ASSERT_TRUE(widget.CreateInWidget(Host()));
  }

  static NSPopUpButton* View(CGUISysParamDropDownList& list)
  {
    return reinterpret_cast<NSPopUpButton*>(list.GetNativeView());
  }
  // The user's choice as Cocoa delivers it: the item's action to its target.
  static void Choose(CGUISysParamDropDownList& list, int index)
  {
    [[View(list) menu] performActionForItemAtIndex:index];
  }
  static void AddItems(CGUISysParamDropDownList& list, int count)
  {
    for (int i = 0; i < count; ++i)
      list.AddItem(std::to_string(i).c_str());
  }
};

TEST_F(NativeParamControlsTest, ACheckBoxIsCheckedStrictlyAboveOneHalf)
{
  struct SCase
  {
    float value;
    bool checked;
  };
  const SCase cases[] = {{0.0f, false}, {0.5f, false}, {0.51f, true}, {1.0f, true}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.value);
    // Created on a parameter already there, and following one that moves.
    SNativeParam early(c.value);
    CGUISysParamCheckBox created(early.param);
    EXPECT_FALSE(created.IsChecked()) << "no view yet";
    Create(created, 20);
    EXPECT_EQ(c.checked, created.IsChecked());

    SNativeParam later(c.value < 0.5f ? 1.0f : 0.0f);
    CGUISysParamCheckBox moved(later.param);
    Create(moved, 60);
    later.param.SetValue(c.value);
    EXPECT_EQ(c.checked, moved.IsChecked());
  }
}

TEST_F(NativeParamControlsTest, EachClickIsOneGestureSettingTheTopOrTheBottom)
{
  SNativeParam recorded(0.3f);
  CGUISysParamCheckBox box(recorded.param);
  Create(box, 20);
  ASSERT_TRUE(ShowWindow());
  ASSERT_FALSE(box.IsChecked());

  Click(ViewOf(box));
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(1.0f, recorded.param.GetValue());
  Click(ViewOf(box));
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(0.0f, recorded.param.GetValue());
  const std::vector<std::string> expected = {"begin", "set 1.00", "end", "begin", "set 0.00", "end"};
  EXPECT_EQ(expected, recorded.recorder.log);
}

TEST_F(NativeParamControlsTest, AParameterThatCannotFollowAClickTakesTheBoxBack)
{
  SNativeParam recorded(0.3f);
  CGUISysParamCheckBox box(recorded.param);
  box.GetControl().SetEnabled(false);
  Create(box, 20);
  ASSERT_TRUE(ShowWindow());
  Click(ViewOf(box));
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(0.3f, recorded.param.GetValue());
  const std::vector<std::string> expected = {"begin", "end"};
  EXPECT_EQ(expected, recorded.recorder.log);
}

TEST_F(NativeParamControlsTest, AListShowsTheItemNearestToThePosition)
{
  struct SCase
  {
    int items;
    float value;
    int selected;
  };
  // Halves go up: 0.125 and 0.375 of five items lie half-way.
  const SCase cases[] = {{13, 0.5f, 6},     {13, 0.0f, 0},    {13, 1.0f, 12},   {13, 0.04f, 0},
                         {5, 0.125f, 1},    {5, 0.375f, 2},   {5, 0.374f, 1},   {2, 0.5f, 1},
                         {2, 0.49f, 0},     {1, 0.0f, 0},     {1, 0.9f, 0}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.items << " items at " << c.value);
    SNativeParam recorded(c.value);
    CGUISysParamDropDownList list(recorded.param);
    Create(list, 20);
    AddItems(list, c.items);
    list.Invalidate();
    EXPECT_EQ(c.selected, [View(list) indexOfSelectedItem]);
  }
}

TEST_F(NativeParamControlsTest, AParameterChangedElsewhereShowsInTheBoxAndTheListAtOnce)
{
  SNativeParam recorded(0.0f);
  CGUISysParamCheckBox box(recorded.param);
  CGUISysParamDropDownList list(recorded.param);
  Create(box, 20);
  Create(list, 60);
  AddItems(list, 13);
  list.Invalidate();
  ASSERT_EQ(0, [View(list) indexOfSelectedItem]);

  Controls::CParamControl elsewhere(recorded.param);
  elsewhere.SetPosition(0.75f);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(9, [View(list) indexOfSelectedItem]);
  elsewhere.SetPosition(0.25f);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(3, [View(list) indexOfSelectedItem]);
}

TEST_F(NativeParamControlsTest, ChoosingAnItemIsOneGestureSettingItsPosition)
{
  struct SCase
  {
    int items;
    int chosen;
    const char* expectedValue;
  };
  // The only item of a one-item list stands for the bottom.
  const SCase cases[] = {{13, 12, "1.00"}, {13, 0, "0.00"}, {5, 3, "0.75"}, {1, 0, "0.00"}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "item " << c.chosen << " of " << c.items);
    SNativeParam recorded(0.6f);
    CGUISysParamDropDownList list(recorded.param);
    Create(list, 20);
    AddItems(list, c.items);
    Choose(list, c.chosen);
    const std::vector<std::string> expected = {"begin", std::string("set ") + c.expectedValue, "end"};
    EXPECT_EQ(expected, recorded.recorder.log);
    EXPECT_EQ(c.chosen, [View(list) indexOfSelectedItem]);
  }
}

TEST_F(NativeParamControlsTest, AChoiceTheParameterCannotFollowShowsTheParametersItemAgain)
{
  SNativeParam recorded(0.5f);
  CGUISysParamDropDownList list(recorded.param);
  Create(list, 20);
  AddItems(list, 3);
  list.GetControl().SetEnabled(false);
  list.Invalidate();
  Choose(list, 2);
  EXPECT_EQ(0.5f, recorded.param.GetValue());
  EXPECT_EQ(1, [View(list) indexOfSelectedItem]);
  const std::vector<std::string> expected = {"begin", "end"};
  EXPECT_EQ(expected, recorded.recorder.log);
}

TEST_F(NativeParamControlsTest, AListWithoutItemsFollowsNothingUntilItHasSome)
{
  SNativeParam recorded(0.5f);
  CGUISysParamDropDownList list(recorded.param);
  // Without a view, as without items, a change selects nothing.
  recorded.param.SetValue(0.8f);
  EXPECT_EQ(0, list.GetItemCount());
  Create(list, 20);
  recorded.param.SetValue(1.0f);
  list.Invalidate();
  EXPECT_EQ(-1, [View(list) indexOfSelectedItem]);

  AddItems(list, 3);
  recorded.param.SetValue(0.5f);
  EXPECT_EQ(1, [View(list) indexOfSelectedItem]);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
