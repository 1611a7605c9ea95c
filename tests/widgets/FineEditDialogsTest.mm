#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "gui/cocoa/COSXThreadInvoker.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/TGestureRecorder.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUISysParamFineEditDialog.h"
#include "widgets/CGUISysStringFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Platform::Cocoa::Testing::RunUntil;
using Strings = std::vector<std::string>;

// A "Cutoff" parameter of 0 to 100 Hz under the knob's control.
struct SControlled : Tessel::Testing::CRecordedParam
{
  explicit SControlled(float value, const char* name = "Cutoff", const char* unit = "Hz")
    : CRecordedParam(value, 100.0f, unit)
  {
    param.GetParamInfo().SetName(name);
  }
  Controls::CParamControl control{param};
};

struct SString
{
  explicit SString(const char* text)
  {
    string.GetInfo().SetName("Preset name");
    string.SetValue(text);
    recorder.log.clear();
  }
  Objects::CCaptureString string;
  Tessel::Testing::TGestureRecorder<Objects::CCaptureString> recorder{string};
};

// A dialog closes when its window stops being key: "RealFocus" in the name
// makes ctest run these tests alone, so that no other test program's window
// takes the display's keyboard focus while one runs.
class FineEditDialogsRealFocusTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped())
      return;
    ASSERT_TRUE(ShowWindow());
  }

  // Opens the dialog as a knob does on a double click: the opener's
  // previous dialog goes first.
  template <typename TDialog, typename TObject>
  void Open(std::unique_ptr<TDialog>& dialog, TObject& object)
  {
    dialog.reset();
    dialog = std::make_unique<TDialog>(object);
    dialog->SetVisible(false);
    ASSERT_TRUE(dialog->CreateInParentWindow(Host().GetNativeWindow()));
    dialog->SetPosition(C2DPoint(60, 60));
    dialog->BringToFront();
    dialog->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return dialog->HasFocus(); }));
  }

  // The other window becomes key as the window server's focus change makes
  // it: the key window resigns, the other becomes key.
  static void MakeKeyInstead(NSWindow* other, GUI::CWindow& dialog)
  {
    [DialogWindow(dialog) resignKeyWindow];
    [other makeKeyWindow];
    ASSERT_FALSE(dialog.HasFocus());
  }
};

TEST_F(FineEditDialogsRealFocusTest, TypedTextAndReturnSetTheParameterCloseTheWindowAndEndTheGestureOnce)
{
  struct SCase
  {
    NSString* typed;
    Strings log;
  };
  // A number out of range is limited to it; without a leading number the
  // parameter keeps its value.
  const SCase cases[] = {{@"0.5\r", {"begin", "set 0.50", "end"}},
                         {@"500\r", {"begin", "set 100.00", "end"}},
                         {@"-3 Hz\r", {"begin", "set 0.00", "end"}},
                         {@"abc\r", {"begin", "end"}}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE([c.typed UTF8String]);
    SControlled shown(40.0f);
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    Open(dialog, shown.control);
    TypeInto(*dialog, c.typed);
    EXPECT_FALSE(dialog->HasNativeWindow());
    EXPECT_EQ(c.log, shown.recorder.log);
    EXPECT_FALSE(shown.control.IsCaptured());
    // Closing again changes nothing.
    dialog->Close();
    EXPECT_EQ(c.log, shown.recorder.log);
  }
}

// Escape cancels: whatever was typed, the object ends the gesture with the
// value it had when the window opened (so the gesture leaves no undo step).
TEST_F(FineEditDialogsRealFocusTest, EscapeClosesEitherDialogAndLeavesItsObjectAsItWas)
{
  struct SCase
  {
    NSString* typed;
    Strings paramLog;
    Strings stringLog;  // the string takes every key, then its old text back
  };
  const SCase cases[] = {{@"", {"begin", "end"}, {"begin", "end"}},
                         {@"33", {"begin", "end"}, {"begin", "set 3", "set 33", "set old", "end"}}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE([c.typed UTF8String]);
    SControlled shown(40.0f);
    std::unique_ptr<CGUISysParamFineEditDialog> paramDialog;
    Open(paramDialog, shown.control);
    TypeInto(*paramDialog, [c.typed stringByAppendingString:@"\x1b"]);
    EXPECT_FALSE(paramDialog->HasNativeWindow());
    EXPECT_EQ(c.paramLog, shown.recorder.log);
    EXPECT_EQ(40.0f, shown.param.GetValue());

    SString text("old");
    std::unique_ptr<CGUISysStringFineEditDialog> stringDialog;
    Open(stringDialog, text.string);
    TypeInto(*stringDialog, [c.typed stringByAppendingString:@"\x1b"]);
    EXPECT_FALSE(stringDialog->HasNativeWindow());
    EXPECT_EQ(c.stringLog, text.recorder.log);
    EXPECT_STREQ("old", text.string.GetValue());
  }
}

// However the window closes but by Escape, text typed and not yet handed
// over reaches the parameter inside the gesture.
TEST_F(FineEditDialogsRealFocusTest, ClosingWhileEditingHandsTheTextOverBeforeTheGestureEnds)
{
  struct SCase
  {
    const char* how;
    NSString* keys;
  };
  // Tab leaves the edit box.
  const SCase cases[] = {{"Tab", @"\t"}, {"deletion", nil}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.how);
    SControlled shown(40.0f);
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    Open(dialog, shown.control);
    TypeInto(*dialog, @"7");
    if (c.keys != nil)
    {
      TypeInto(*dialog, c.keys);
      EXPECT_FALSE(dialog->HasNativeWindow());
    }
    dialog.reset();
    EXPECT_EQ((Strings{"begin", "set 7.00", "end"}), shown.recorder.log);
  }
}

TEST_F(FineEditDialogsRealFocusTest, AnotherKeyWindowClosesTheDialogOnALaterPass)
{
  SControlled shown(40.0f);
  std::unique_ptr<CGUISysParamFineEditDialog> dialog;
  Open(dialog, shown.control);
  MakeKeyInstead(Window(), *dialog);
  EXPECT_TRUE(dialog->HasNativeWindow());
  EXPECT_EQ((Strings{"begin"}), shown.recorder.log);
  EXPECT_TRUE(RunUntil([&] { return !dialog->HasNativeWindow(); }));
  EXPECT_EQ((Strings{"begin", "end"}), shown.recorder.log);
}

TEST_F(FineEditDialogsRealFocusTest, TheBoxShowsTheBareNumberAndTheLabelOnlyTheUnitTwoPixelsToItsRight)
{
  struct SCase
  {
    int type;
    float value;
    const char* number;
  };
  // A continuous parameter shows six decimals, other types the box's own
  // number format: neither prints what the parameter's own text does
  // ("+50").
  const SCase cases[] = {{2, 50.0f, "50.000000"}, {2, 0.5f, "0.500000"}, {1, 50.0f, "50"}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.number);
    SControlled shown(c.value);
    shown.param.GetParamInfo().SetType(c.type);
    shown.param.GetParamInfo().SetValueToText(new Objects::CParamValueToText("%+.0f", false, "{value}"), 1);
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    Open(dialog, shown.control);
    EXPECT_EQ(c.number, DialogText(*dialog));

    NSView* content = [DialogWindow(*dialog) contentView];
    NSArray* views = [content subviews];
    ASSERT_EQ(2u, [views count]);
    const NSRect box = [[views objectAtIndex:0] frame];
    const NSRect label = [[views objectAtIndex:1] frame];
    EXPECT_EQ(75, NSWidth(box));
    EXPECT_EQ(23, NSHeight(box));
    EXPECT_EQ(NSMaxX(box) + 2, NSMinX(label));
    // As wide as the unit's text alone.
    CGUIParamTextWidget unitAlone(shown.param);
    unitAlone.GetConverter().SetTemplate("{unit}");
    unitAlone.GetGraphics()->SetAutoSize(true);
    EXPECT_GT(NSWidth(label), 0);
    EXPECT_EQ(unitAlone.GetSize().width, NSWidth(label));
    // The window holds just the content.
    EXPECT_EQ(NSMaxX(label), NSWidth([content bounds]));

    // The label's columns show ink against the background of the gap.
    NSBitmapImageRep* picture = Picture(content);
    const std::uint32_t background = Pixel(picture, int(NSMaxX(box)) + 1, 2);
    bool inked = false;
    for (int x = int(NSMinX(label)); x < int(NSMaxX(label)); ++x)
      for (int y = 0; y < int([picture pixelsHigh]); ++y)
        inked = inked || Pixel(picture, x, y) != background;
    [picture release];
    EXPECT_TRUE(inked);
  }
}

TEST_F(FineEditDialogsRealFocusTest, TheTitleIsTheObjectsNameOnAPanelWithoutZoomOrMiniaturizeButton)
{
  SControlled shown(40.0f);
  SString text("old");
  std::unique_ptr<CGUISysParamFineEditDialog> paramDialog;
  std::unique_ptr<CGUISysStringFineEditDialog> stringDialog;
  Open(paramDialog, shown.control);
  Open(stringDialog, text.string);
  const std::pair<GUI::CWindow*, const char*> dialogs[] = {{paramDialog.get(), "Cutoff"},
                                                           {stringDialog.get(), "Preset name"}};
  for (const auto& [dialog, title] : dialogs)
  {
    SCOPED_TRACE(title);
    NSWindow* native = DialogWindow(*dialog);
    EXPECT_STREQ(title, [[native title] UTF8String]);
    EXPECT_TRUE([native isKindOfClass:[NSPanel class]]);
    EXPECT_EQ(nil, [native parentWindow]);
    for (NSWindowButton button : {NSWindowZoomButton, NSWindowMiniaturizeButton})
    {
      NSButton* shownButton = [native standardWindowButton:button];
      EXPECT_TRUE(shownButton == nil || [shownButton isHidden]);
    }
  }
}

TEST_F(FineEditDialogsRealFocusTest, TheDialogFollowsTheControlToAnotherParameter)
{
  // Declared first: the control follows it to the end.
  SControlled second(60.0f, "Resonance", "dB");
  second.param.GetParamInfo().SetValueToText(new Objects::CParamValueToText("%.1f", false, "{value}"), 1);
  SControlled first(40.0f);
  std::unique_ptr<CGUISysParamFineEditDialog> dialog;
  Open(dialog, first.control);
  EXPECT_EQ("40.000000", DialogText(*dialog));
  first.control.Connect(second.param);
  ASSERT_TRUE(dialog->HasNativeWindow());
  EXPECT_EQ("60.000000", DialogText(*dialog));
  TypeInto(*dialog, @"70\r");
  EXPECT_EQ((Strings{"begin", "set 70.00", "end"}), second.recorder.log);
  EXPECT_EQ(40.0f, first.param.GetValue());
}

TEST_F(FineEditDialogsRealFocusTest, TheStringDialogSetsTheStringAtEveryKey)
{
  SString text("old");
  std::unique_ptr<CGUISysStringFineEditDialog> dialog;
  Open(dialog, text.string);
  EXPECT_EQ("old", DialogText(*dialog));
  TypeInto(*dialog, @"ab");
  EXPECT_EQ((Strings{"begin", "set a", "set ab"}), text.recorder.log);
  TypeInto(*dialog, @"\r");
  EXPECT_FALSE(dialog->HasNativeWindow());
  EXPECT_EQ((Strings{"begin", "set a", "set ab", "end"}), text.recorder.log);
}

TEST_F(FineEditDialogsRealFocusTest, ASecondOpeningLeavesOneDialogAndOneGesture)
{
  SControlled shown(40.0f);
  std::unique_ptr<CGUISysParamFineEditDialog> dialog;
  Open(dialog, shown.control);
  NSWindow* first = [DialogWindow(*dialog) retain];
  Open(dialog, shown.control);
  EXPECT_FALSE([first isVisible]);
  [first release];
  EXPECT_EQ((Strings{"begin", "end", "begin"}), shown.recorder.log);
  EXPECT_TRUE(shown.control.IsCaptured());
}

// Its opener may make the same dialog's window again once it has closed.
TEST_F(FineEditDialogsRealFocusTest, ADialogOpenedAgainEditsAsTheFirstTime)
{
  SControlled shown(40.0f);
  auto dialog = std::make_unique<CGUISysParamFineEditDialog>(shown.control);
  for (int i = 0; i < 2; ++i)
  {
    dialog->SetVisible(false);
    ASSERT_TRUE(dialog->CreateInParentWindow(Host().GetNativeWindow()));
    dialog->BringToFront();
    dialog->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return dialog->HasFocus(); }));
    EXPECT_EQ(2u, [[[DialogWindow(*dialog) contentView] subviews] count]);
    TypeInto(*dialog, i == 0 ? @"5\r" : @"6\r");
    EXPECT_FALSE(dialog->HasNativeWindow());
  }
  EXPECT_EQ((Strings{"begin", "set 5.00", "end", "begin", "set 6.00", "end"}), shown.recorder.log);
}

TEST_F(FineEditDialogsRealFocusTest, DeletingADialogWithItsWindowOpenEndsTheGesture)
{
  SControlled shown(40.0f);
  std::unique_ptr<CGUISysParamFineEditDialog> paramDialog;
  Open(paramDialog, shown.control);
  paramDialog.reset();
  EXPECT_EQ((Strings{"begin", "end"}), shown.recorder.log);
  EXPECT_FALSE(shown.control.IsCaptured());

  SString text("old");
  std::unique_ptr<CGUISysStringFineEditDialog> stringDialog;
  Open(stringDialog, text.string);
  stringDialog.reset();
  EXPECT_EQ((Strings{"begin", "end"}), text.recorder.log);
}

TEST_F(FineEditDialogsRealFocusTest, ACloseStillPendingNeverRunsOnADeletedDialog)
{
  SControlled shown(40.0f);
  std::unique_ptr<CGUISysParamFineEditDialog> dialog;
  Open(dialog, shown.control);
  MakeKeyInstead(Window(), *dialog);
  dialog.reset();
  // Calls posted to this thread run in order: once this one has run, the
  // dialog's close would have run too.
  GUI::COSXThreadInvoker invoker([NSThread currentThread]);
  bool ran = false;
  invoker.InvokeAsync(new Tessel::Testing::CFunctionCommand([&] { ran = true; }), true);
  EXPECT_TRUE(RunUntil([&] { return ran; }));
  EXPECT_EQ((Strings{"begin", "end"}), shown.recorder.log);
}

// A dialog whose window turns out to have no content to fill.
class CNoContentDialog : public CGUISysParamFineEditDialog
{
public:
  using CGUISysParamFineEditDialog::CGUISysParamFineEditDialog;
  GUI::IWidget* GetContentWidget() override { return nullptr; }
};

TEST_F(FineEditDialogsRealFocusTest, AnOpeningRefusedForWantOfContentLeavesNoGestureOpen)
{
  SControlled shown(40.0f);
  CNoContentDialog dialog(shown.control);
  EXPECT_FALSE(dialog.CreateInParentWindow(Host().GetNativeWindow()));
  EXPECT_FALSE(dialog.HasNativeWindow());
  EXPECT_EQ((Strings{"begin", "end"}), shown.recorder.log);
  EXPECT_FALSE(shown.control.IsCaptured());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
