#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureString.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/TGestureRecorder.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIStringEditableViewer.h"
#include "widgets/CGUIStringViewer.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Platform::Cocoa::Testing::RunUntil;
using Strings = std::vector<std::string>;

constexpr C2DPoint kTextAt(30, 40);

// A named string at a text, with "Init" as its default, whose gestures and
// changes are recorded from here on.
struct SViewedString
{
  explicit SViewedString(const char* text, const char* byDefault = "Init")
  {
    string.GetInfo().SetName("Preset name");
    string.GetInfo().SetDefault(byDefault);
    string.SetValue(text);
    recorder.log.clear();
  }
  Objects::CCaptureString string;
  Tessel::Testing::TGestureRecorder<Objects::CCaptureString> recorder{string};
};

// Counts the redraws a widget asks for.
struct SRedraws
{
  explicit SRedraws(GUI::CLightWidget& widget) : m_widget(widget)
  {
    widget.GetInvalidatedEvent().AddListener(m_counter);
  }
  ~SRedraws() { m_widget.GetInvalidatedEvent().RemoveListener(&m_counter); }
  int Take() { return std::exchange(count, 0); }

  int count = 0;

private:
  GUI::CLightWidget& m_widget;
  Tessel::Testing::CFunctionCommand m_counter{[this] { ++count; }};
};

class StringViewersTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(ShowWindow());
  }

  // Shows the widget in the window, as the skin builder makes a text
  // without a width or height: one line, its size the text's.
  template <typename TWidget>
  TWidget& Place(TWidget& widget)
  {
    Graphics::CTextDrawer& drawer = *widget.GetGraphics();
    Graphics::CTextFormat format = drawer.GetTextFormat();
    format.flags = Graphics::CTextFormat::kSingleLine;
    drawer.SetTextFormat(format);
    drawer.SetTextColor(Graphics::CRGBColor(255, 255, 255));
    drawer.SetAutoSize(true, true);
    widget.SetPosition(kTextAt);
    Root().AddChild(&widget, false);
    return widget;
  }

  // A left click at exactly that point of the text.
  void ClickAt(const C2DPoint& at, NSInteger clicks = 1)
  {
    MouseExactly(NSLeftMouseDown, kTextAt.x + at.x, kTextAt.y + at.y, 0, clicks);
    MouseExactly(NSLeftMouseUp, kTextAt.x + at.x, kTextAt.y + at.y, 0, clicks);
  }
};

// A field's dialog must stay shown and the key window: "RealFocus" in the
// name runs these tests on a display of their own. On a display shared with
// other programs, one that makes its window key deactivates the
// application, which orders its panels out (the dialog's with them).
class StringViewersRealFocusTest : public StringViewersTest
{
};

TEST_F(StringViewersTest, AViewerWithoutAWidthStaysOnOneLineGrowingWithItsText)
{
  SViewedString shown("Pad");
  SViewedString other("Pad");
  CGUIStringViewer viewer(shown.string, true);
  Place(viewer);
  EXPECT_TRUE(viewer.GetGraphics()->IsTransparent());
  const C2DSize shortText = viewer.GetSize();
  EXPECT_GT(shortText.width, 0);
  EXPECT_GT(shortText.height, 0);

  // Changed at the string itself: the widget grows along its one line and
  // repaints.
  SRedraws redraws(viewer);
  shown.string.SetValue("A much longer preset name than before");
  const C2DSize longText = viewer.GetSize();
  EXPECT_GT(longText.width, 2 * shortText.width);
  EXPECT_EQ(shortText.height, longText.height);
  EXPECT_GT(redraws.Take(), 0);

  // Re-connected to another string: its text shows.
  viewer.GetConnector().Connect(other.string);
  EXPECT_EQ(shortText, viewer.GetSize());

  // A fixed size: a change of the text alone still repaints.
  viewer.GetGraphics()->SetAutoSize(false);
  redraws.Take();
  other.string.SetValue("Other");
  EXPECT_EQ(shortText, viewer.GetSize());
  EXPECT_GT(redraws.Take(), 0);
  Root().RemoveChild(&viewer);
}

TEST_F(StringViewersRealFocusTest, AFieldsClickOpensOneDialogAtTheClickAndTheNextClickReplacesIt)
{
  SViewedString shown("Pad");
  CGUIStringEditableViewer field(shown.string, true);
  Place(field);
  ASSERT_GT(field.GetSize().width, 12);
  for (const C2DPoint& at : {C2DPoint(3, 4), C2DPoint(10, 2)})
  {
    ClickAt(at);
    ASSERT_NE(nullptr, field.GetDialog());
    EXPECT_EQ(1, ShownPanels());
    C2DPoint screen = at;
    GUI::LightWidgetPointToScreen(field, screen);
    ExpectPlacedAt(screen, *field.GetDialog());
  }
  // The second click's dialog began its gesture after the first's ended.
  EXPECT_EQ((Strings{"begin", "end", "begin"}), shown.recorder.log);

  // The second click of a double click opens nothing more.
  shown.recorder.log.clear();
  CGUISysStringFineEditDialog* opened = field.GetDialog();
  ClickAt(C2DPoint(5, 5), 2);
  EXPECT_EQ(opened, field.GetDialog());
  EXPECT_TRUE(shown.recorder.log.empty());
  Root().RemoveChild(&field);
}

TEST_F(StringViewersTest, AFieldsRightPressRestoresTheDefaultInOneGesture)
{
  struct SRow
  {
    const char* byDefault;
    Strings log;
  };
  const SRow rows[] = {{"Init", {"begin", "set Init", "end"}}, {"", {"begin", "set ", "end"}}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.byDefault);
    SViewedString shown("edited", row.byDefault);
    CGUIStringEditableViewer field(shown.string, true);
    Place(field);
    MouseExactly(NSRightMouseDown, kTextAt.x + 3, kTextAt.y + 3);
    MouseExactly(NSRightMouseUp, kTextAt.x + 3, kTextAt.y + 3);
    EXPECT_EQ(row.log, shown.recorder.log);
    EXPECT_EQ(nullptr, field.GetDialog());
    Root().RemoveChild(&field);
  }
}

TEST_F(StringViewersRealFocusTest, AFieldDestroyedWithItsDialogOpenEndsTheStringsGesture)
{
  SViewedString shown("Pad");
  auto field = std::make_unique<CGUIStringEditableViewer>(shown.string, true);
  Place(*field);
  ClickAt(C2DPoint(3, 4));
  ASSERT_EQ(1, ShownPanels());
  Root().RemoveChild(field.get());
  field.reset();
  EXPECT_EQ(0, ShownPanels());
  EXPECT_FALSE(shown.string.IsCaptured());
  EXPECT_EQ((Strings{"begin", "end"}), shown.recorder.log);
}

TEST_F(StringViewersRealFocusTest, TypingInTheDialogUpdatesTheFieldAtEveryKey)
{
  SViewedString shown("Pad");
  CGUIStringEditableViewer field(shown.string, true);
  Place(field);
  ClickAt(C2DPoint(3, 4));
  CGUISysStringFineEditDialog* dialog = field.GetDialog();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(RunUntil([&] { return dialog->HasFocus(); }));

  SRedraws redraws(field);
  int width = 0;
  // The dialog's text is all selected: the first key replaces it.
  std::string typed;
  for (NSString* key : {@"a", @"b", @"c"})
  {
    typed += [key UTF8String];
    SCOPED_TRACE(typed);
    TypeInto(*dialog, key);
    EXPECT_EQ(typed, shown.string.GetValue());
    EXPECT_GT(redraws.Take(), 0);
    EXPECT_GT(field.GetSize().width, width);
    width = field.GetSize().width;
  }
  Root().RemoveChild(&field);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
