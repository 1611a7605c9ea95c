#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "gui/cocoa/CDropDownListWidgetBase.h"
#include "tests/gui/cocoa/CNativeControlTest.h"

namespace Tessel::GUI {
namespace {

using Testing::CNativeControlTest;

// A list that records its handler's calls.
class CTestDropDownList : public Widgets::CDropDownListWidgetBase, private IDropDownListEventsHandler
{
public:
  std::vector<std::string> calls;

  NSPopUpButton* View() { return reinterpret_cast<NSPopUpButton*>(GetNativeView()); }

private:
  IDropDownListEventsHandler* GetEventsHandler() override { return this; }
  void OnBeginChange() override { calls.push_back("begin"); }
  void OnChange(int index) override { calls.push_back("change " + std::to_string(index)); }
  void OnEndChange(int index) override { calls.push_back("end " + std::to_string(index)); }
};

class CDropDownListWidgetBaseTest : public CNativeControlTest
{
protected:
  // The user's choice as Cocoa delivers it: the item's action to its target.
  static void Choose(CTestDropDownList& list, int index) { [[list.View() menu] performActionForItemAtIndex:index]; }
};

TEST_F(CDropDownListWidgetBaseTest, ItemsAreAddedAtTheEnd)
{
  CTestDropDownList list;
  EXPECT_EQ(Core::C2DSize(80, 25), list.GetSize());
  EXPECT_EQ(-1, list.AddItem("early")) << "no list before creation";
  EXPECT_EQ(0, list.GetItemCount());
  ASSERT_TRUE(list.CreateInWidget(Host()));
  EXPECT_EQ(0, list.GetItemCount());
  EXPECT_EQ(13, list.ReserveItems(13, 12));
  EXPECT_EQ(0, list.GetItemCount());
  const char* texts[] = {"44100 Hz", "48000 Hz", "96000 Hz", nullptr};
  for (int i = 0; i < 4; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(i, list.AddItem(texts[i]));
    EXPECT_EQ(i + 1, list.GetItemCount());
  }
  EXPECT_STREQ("48000 Hz", [[list.View() itemTitleAtIndex:1] UTF8String]);
  EXPECT_STREQ("", [[list.View() itemTitleAtIndex:3] UTF8String]);
}

TEST_F(CDropDownListWidgetBaseTest, ATextAlreadyListedMovesToTheEndAndKeepsReportingChoices)
{
  CTestDropDownList list;
  ASSERT_TRUE(list.CreateInWidget(Host()));
  for (const char* text : {"a", "b", "c"})
    list.AddItem(text);
  EXPECT_EQ(2, list.AddItem("a"));
  EXPECT_EQ(3, list.GetItemCount());
  EXPECT_STREQ("a", [[list.View() itemTitleAtIndex:2] UTF8String]);
  Choose(list, 2);
  const std::vector<std::string> expected = {"begin", "change 2", "end 2"};
  EXPECT_EQ(expected, list.calls);
}

TEST_F(CDropDownListWidgetBaseTest, AChoiceIsOneFramedChangeAndASelectionByProgramNone)
{
  CTestDropDownList list;
  ASSERT_TRUE(list.CreateInWidget(Host()));
  for (const char* text : {"Off", "Low", "High"})
    list.AddItem(text);
  ASSERT_TRUE(ShowWindow());

  list.SelectItem(1);
  EXPECT_EQ(1, [list.View() indexOfSelectedItem]);
  list.SelectItem(3);
  list.SelectItem(-1);
  EXPECT_EQ(1, [list.View() indexOfSelectedItem]) << "out of range changes nothing";
  EXPECT_TRUE(list.calls.empty());

  const struct
  {
    int index;
    const char* why;
  } choices[] = {{2, "another item"}, {2, "the item already selected"}, {0, "the first item"}};
  for (const auto& choice : choices)
  {
    SCOPED_TRACE(choice.why);
    list.calls.clear();
    Choose(list, choice.index);
    const std::vector<std::string> expected = {"begin", "change " + std::to_string(choice.index),
                                               "end " + std::to_string(choice.index)};
    EXPECT_EQ(expected, list.calls);
    EXPECT_EQ(choice.index, [list.View() indexOfSelectedItem]);
    EXPECT_STREQ([[list.View() itemTitleAtIndex:choice.index] UTF8String],
                 [[list.View() titleOfSelectedItem] UTF8String]);
  }
}

Graphics::CFont MakeFont(const char* face, int height)
{
  Graphics::CFontDescription description;
  description.SetFaceName(face);
  description.SetHeight(height);
  return Graphics::CFont(description);
}

TEST_F(CDropDownListWidgetBaseTest, AFontReachesTheControlBeforeAndAfterCreation)
{
  // Height in pixels: points are three quarters of it.
  CTestDropDownList early;
  early.SetFont(MakeFont("DejaVu Serif", 20));
  ASSERT_TRUE(early.CreateInWidget(Host()));
  EXPECT_STREQ("DejaVu Serif", [[[early.View() font] familyName] UTF8String]);
  EXPECT_DOUBLE_EQ(15, [[early.View() font] pointSize]);

  CTestDropDownList late;
  ASSERT_TRUE(late.CreateInWidget(Host()));
  late.SetFont(MakeFont("DejaVu Sans Mono", 16));
  EXPECT_STREQ("DejaVu Sans Mono", [[[late.View() font] familyName] UTF8String]);
  EXPECT_DOUBLE_EQ(12, [[late.View() font] pointSize]);
}

} // namespace
} // namespace Tessel::GUI
