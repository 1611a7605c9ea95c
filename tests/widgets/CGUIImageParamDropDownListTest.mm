#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/Objects/CEnumToText.h"
#include "tests/widgets/CMenuButtonRealPointerTest.h"
#include "tests/widgets/CRecordedParam.h"
#include "widgets/CGUIImageParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Testing::kButtonPosition;
using Testing::kInButton;
using Tessel::Testing::SShownMenu;
using Log = std::vector<std::string>;

// The menu button of state images, in the real-pointer window.
class CGUIImageParamDropDownListRealPointerTest : public Tessel::Testing::CMenuButtonRealPointerTest
{
protected:
  std::unique_ptr<CGUIImageParamDropDownList> Make(CDropDownListButtonAction::Param& param)
  {
    auto button = std::make_unique<CGUIImageParamDropDownList>(param);
    Tessel::Testing::SetStateImages(*button->GetGraphics());
    return Place(std::move(button));
  }
};

TEST_F(CGUIImageParamDropDownListRealPointerTest, AnEnumerationListsItsTextsAndTheChoiceIsOneGesture)
{
  Tessel::Testing::CRecordedParam recorded(0.0f, 1.0f);
  Objects::CParamInfo& info = recorded.param.GetParamInfo();
  info.SetType(1);
  info.SetValueToText(new Objects::CEnumToText("Sine;Triangle", 0), 1);
  const auto button = Make(recorded.param);

  SShownMenu shown;
  ASSERT_TRUE(WithMenu([&] { Click(); }, 1, &shown));
  // The default template puts the unit, here none, after a blank.
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"Sine ", "Triangle "}));
  EXPECT_EQ(shown.ticked, (std::vector<int>{1, 0}));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "set 1.00", "end"}));

  // The menu's top-left corner is at the button's top-right one.
  NSPoint corner = At(kButtonPosition.x + button->GetSize().width, kButtonPosition.y);
  corner = [Window() convertBaseToScreen:corner];
  EXPECT_NEAR(NSMinX(m_menuFrame), corner.x, 2.0);
  EXPECT_NEAR(NSMaxY(m_menuFrame), corner.y, 12.0);

  // Return, as the click focused the button: dismissed, the value stays,
  // and the gesture is still one.
  recorded.recorder.log.clear();
  shown = {};
  ASSERT_TRUE(WithMenu([&] { Type(@"\r"); }, -1, &shown));
  EXPECT_EQ(shown.ticked, (std::vector<int>{0, 1}));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "end"}));
  EXPECT_EQ(1.0f, recorded.param.GetValue());

  // Escape typed on the keyboard while the menu is open closes it: the
  // value stays, and the gesture is still one.
  recorded.recorder.log.clear();
  EXPECT_TRUE(WithMenuTyped([&] { Click(); }, {"Escape"}));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "end"}));
  EXPECT_EQ(1.0f, recorded.param.GetValue());

  // The menu is a list, which takes a list's keys: Down from none lights
  // the first entry, and Return chooses it, one gesture.
  recorded.recorder.log.clear();
  EXPECT_TRUE(WithMenuTyped([&] { Click(); }, {"Down", "Return"}));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "set 0.00", "end"}));
  EXPECT_EQ(0.0f, recorded.param.GetValue());
}

TEST_F(CGUIImageParamDropDownListRealPointerTest, EntriesAreEvenlySpacedPositionsInTheButtonsFormat)
{
  struct SCase
  {
    int positions;
    float value;
    int choice;
    std::vector<std::string> titles;
    std::vector<int> ticked;
    const char* set;
  };
  const SCase cases[] = {
    {5, 0.6f, 3, {"0.00", "0.25", "0.50", "0.75", "1.00"}, {0, 0, 1, 0, 0}, "set 0.75"},
    // One position: the only entry stands for the bottom.
    {1, 0.8f, 0, {"0.00"}, {1}, "set 0.00"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.positions);
    Tessel::Testing::CRecordedParam recorded(c.value, 1.0f);
    const auto button = Make(recorded.param);
    button->GetControl().SetPositionsCount(c.positions);
    button->GetConverter().SetTemplate("{value}");
    button->GetConverter().SetFormat("%.2f");

    SShownMenu shown;
    ASSERT_TRUE(WithMenu([&] { Click(); }, c.choice, &shown));
    EXPECT_EQ(shown.titles, c.titles);
    EXPECT_EQ(shown.ticked, c.ticked);
    EXPECT_EQ(recorded.recorder.log, (Log{"begin", c.set, "end"}));
  }
}

TEST_F(CGUIImageParamDropDownListRealPointerTest, NothingShowsWithoutPositionsOrWithTooMany)
{
  // Continuous, and an integer range of more entries than a menu lists.
  Tessel::Testing::CRecordedParam continuous(0.5f, 1.0f);
  Tessel::Testing::CRecordedParam wide(10.0f, 5000.0f);
  wide.param.GetParamInfo().SetType(1);
  wide.recorder.log.clear();
  for (Tessel::Testing::CRecordedParam* recorded : {&continuous, &wide})
  {
    SCOPED_TRACE(recorded->param.GetInfo().GetMax());
    const auto button = Make(recorded->param);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WithMenu([&] { Click(); }, -1));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorded == &wide, logged.find("5001 positions") != std::string::npos) << logged;
    EXPECT_TRUE(recorded->recorder.log.empty());
  }

  // Without a host the action shows nothing either.
  Tessel::Testing::CRecordedParam two(0.0f, 1.0f);
  two.param.GetParamInfo().SetType(0);
  CGUIImageParamDropDownList alone(two.param);
  EXPECT_FALSE(WithMenu([&] { alone.GetAction().Execute(); }, -1));
  EXPECT_TRUE(two.recorder.log.empty());
}

TEST_F(CGUIImageParamDropDownListRealPointerTest, TheRightButtonAndTheKeyDResetWithoutAMenu)
{
  Tessel::Testing::CRecordedParam recorded(0.9f, 1.0f);
  recorded.param.GetParamInfo().SetDefault(0.5f);
  const auto button = Make(recorded.param);
  button->GetControl().SetPositionsCount(3);

  EXPECT_FALSE(WithMenu(
    [&] {
      Mouse(NSRightMouseDown, kInButton.x, kInButton.y);
      Mouse(NSRightMouseUp, kInButton.x, kInButton.y);
    },
    -1));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "set 0.50", "end"}));

  button->SetFocus(true);
  for (NSString* key : {@"d", @"D"})
  {
    SCOPED_TRACE([key UTF8String]);
    recorded.param.SetValue(0.9f);
    recorded.recorder.log.clear();
    EXPECT_FALSE(WithMenu([&] { Type(key); }, -1));
    EXPECT_EQ(recorded.recorder.log, (Log{"set outside 0.50"}));
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
