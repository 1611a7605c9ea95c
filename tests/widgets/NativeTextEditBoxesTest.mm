#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/Controls/CStringViewer.h"
#include "datamodel/Objects/CCaptureString.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/TGestureRecorder.h"
#include "widgets/CGUISysParamTextEditBox.h"
#include "widgets/CGUISysStringEditBox.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Tessel::Testing::CFunctionCommand;

// A parameter of 0 to 100 Hz.
struct SEditedParam : Tessel::Testing::CRecordedParam
{
  explicit SEditedParam(float value) : CRecordedParam(value, 100.0f, "Hz") {}
};

struct SEditedString
{
  explicit SEditedString(const char* text)
  {
    string.SetValue(text);
    recorder.log.clear();
  }
  Objects::CCaptureString string;
  Tessel::Testing::TGestureRecorder<Objects::CCaptureString> recorder{string};
};

class NativeTextEditBoxesTest : public GUI::Testing::CNativeControlTest
{
protected:
  void Create(GUI::Widgets::CTextEditBoxBase& box, int y = 20)
  {
    box.SetPosition(C2DPoint(20, y));
    ASSERT_TRUE(box.CreateInWidget(Host()));
    ASSERT_TRUE(ShowWindow());
  }

  static std::string Shown(GUI::Widgets::CTextEditBoxBase& box)
  {
    return [[reinterpret_cast<NSTextField*>(box.GetNativeView()) stringValue] UTF8String];
  }

  // Replaces the box's text by typing, key by key, through the field
  // editor.
  void TypeInto(GUI::Widgets::CTextEditBoxBase& box, const char* text) const
  {
    box.SelectAll();
    for (const char* c = text; *c != 0; ++c)
      Type([NSString stringWithFormat:@"%c", *c]);
  }
};

TEST_F(NativeTextEditBoxesTest, AParameterBoxSetsTheParameterOnlyWhenEditingEnds)
{
  SEditedParam shown(10.0f);
  CGUISysParamTextEditBox box(shown.param);
  Create(box);
  EXPECT_EQ("10.00 Hz", Shown(box));

  TypeInto(box, "42.5");
  EXPECT_EQ(10.0f, shown.param.GetValue());
  EXPECT_EQ("42.5", Shown(box));
  Type(@"\r");
  const std::vector<std::string> expected = {"begin", "set 42.50", "end"};
  EXPECT_EQ(expected, shown.recorder.log);
  EXPECT_EQ("42.50 Hz", Shown(box));
}

TEST_F(NativeTextEditBoxesTest, TypedTextIsReadAsALeadingNumberWithinTheRange)
{
  struct SCase
  {
    const char* typed;
    float value;
  };
  // Without a leading number the parameter stays as it was.
  const SCase cases[] = {{"abc", 10.0f},  {"nan", 10.0f},   {"", 10.0f},     {"- 5", 10.0f},
                         {"500", 100.0f}, {"-3 dB", 0.0f}, {"2.5e1x", 25.0f}, {"7 Hz", 7.0f}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.typed);
    SEditedParam shown(10.0f);
    CGUISysParamTextEditBox box(shown.param);
    Create(box);
    TypeInto(box, c.typed);
    // An empty text is typed as a deletion.
    if (*c.typed == 0)
      Type(@"\x7f");
    Type(@"\r");
    EXPECT_EQ(c.value, shown.param.GetValue());
    ASSERT_FALSE(shown.recorder.log.empty());
    EXPECT_EQ("begin", shown.recorder.log.front());
    EXPECT_EQ("end", shown.recorder.log.back());
    // The box shows the parameter again, whatever was typed.
    EXPECT_EQ(box.GetTextValue()->GetValue(), Shown(box));
    EXPECT_NE(std::string::npos, Shown(box).find(" Hz"));
  }
}

TEST_F(NativeTextEditBoxesTest, AParameterBoxShowsItsConverterAndFollowsItsConnector)
{
  SEditedParam first(10.0f);
  SEditedParam second(60.0f);
  CGUISysParamTextEditBox box(first.param);
  Create(box);
  // As the settings pages show a bare value.
  box.GetConverter().SetTemplate("{value}");
  EXPECT_EQ("10.0", Shown(box));

  box.GetConnector().Connect(second.param);
  EXPECT_EQ("60.0", Shown(box));
  TypeInto(box, "70");
  Type(@"\t");
  EXPECT_EQ(70.0f, second.param.GetValue());
  EXPECT_EQ("70.0", Shown(box));
  EXPECT_TRUE(first.recorder.log.empty());
  first.param.SetValue(20.0f);
  EXPECT_EQ("70.0", Shown(box));
}

TEST_F(NativeTextEditBoxesTest, AParameterBoxDestroyedWhileEditingHandsItsTextOverFirst)
{
  SEditedParam shown(10.0f);
  auto box = std::make_unique<CGUISysParamTextEditBox>(shown.param);
  Create(*box);
  TypeInto(*box, "33");
  box.reset();
  const std::vector<std::string> expected = {"begin", "set 33.00", "end"};
  EXPECT_EQ(expected, shown.recorder.log);
}

TEST_F(NativeTextEditBoxesTest, AStringBoxSetsTheStringAtEveryKeyAndEveryViewerFollows)
{
  SEditedString text("old");
  CGUISysStringEditBox box(text.string);
  CGUISysStringEditBox other(text.string);
  Controls::CStringViewer viewer(text.string);
  std::vector<std::string> seen;
  CFunctionCommand seeing([&] { seen.push_back(viewer.GetValue() + (" / " + Shown(other))); });
  viewer.GetValueChangedEvent().AddListener(seeing);
  Create(box);
  Create(other, 60);

  TypeInto(box, "abc");
  EXPECT_EQ((std::vector<std::string>{"a / a", "ab / ab", "abc / abc"}), seen);
  Type(@"\r");
  const std::vector<std::string> expected = {"begin", "set a", "set ab", "set abc", "end"};
  EXPECT_EQ(expected, text.recorder.log);
  viewer.GetValueChangedEvent().RemoveListener(&seeing);
}

TEST_F(NativeTextEditBoxesTest, AStringBoxWithoutChangeOnTypeSetsTheStringWhenEditingEnds)
{
  SEditedString text("old");
  CGUISysStringEditBox box(text.string);
  box.SetChangeOnType(false);
  Create(box);
  TypeInto(box, "abc");
  EXPECT_STREQ("old", text.string.GetValue());
  [Window() makeFirstResponder:nil];
  const std::vector<std::string> expected = {"begin", "set abc", "end"};
  EXPECT_EQ(expected, text.recorder.log);
}

TEST_F(NativeTextEditBoxesTest, AStringBoxFollowsItsConnector)
{
  SEditedString first("first");
  SEditedString second("second");
  CGUISysStringEditBox box(first.string);
  Create(box);
  box.GetConnector().Connect(second.string);
  EXPECT_EQ("second", Shown(box));
  TypeInto(box, "x");
  Type(@"\r");
  EXPECT_STREQ("x", second.string.GetValue());
  EXPECT_STREQ("first", first.string.GetValue());
  first.string.SetValue("changed");
  EXPECT_EQ("x", Shown(box));
  second.string.SetValue(nullptr);
  EXPECT_EQ("", Shown(box));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
