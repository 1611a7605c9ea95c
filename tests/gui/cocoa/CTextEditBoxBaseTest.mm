#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Core/CCapture.h"
#include "foundation/Core/CEventProvider.h"
#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "gui/GUI/ICursor.h"
#include "gui/cocoa/CTextEditBoxBase.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::CRGBColor;
using Testing::CNativeControlTest;

// A text value that records the box's calls; it may hold no text at all.
// Every SetValue notifies, as the framework's plain text does.
class CRecordingText : public DataModel::TICaptureValue<const char*>
{
public:
  std::vector<std::string> log;

  explicit CRecordingText(std::optional<std::string> text) : m_text(std::move(text)) {}

  Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
  const char* GetValue() const override { return m_text ? m_text->c_str() : nullptr; }
  void SetValue(const char* text) override
  {
    log.push_back(std::string("set ") + (text != nullptr ? text : "(null)"));
    SetFromOutside(text);
  }
  // A change that does not come from the box.
  void SetFromOutside(const char* text)
  {
    m_text = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    m_changed.Notify();
  }

  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }
  void BeginCapture() override
  {
    log.push_back("begin");
    m_capture.BeginCapture();
  }
  void EndCapture() override
  {
    log.push_back("end");
    m_capture.EndCapture();
  }

private:
  std::optional<std::string> m_text;
  Core::CEventProvider m_changed;
  Core::CCapture m_capture;
};

class CTextEditBoxBaseTest : public CNativeControlTest
{
protected:
  // A box at (20, 20) over the value, created and shown.
  void Create(Widgets::CTextEditBoxBase& box)
  {
    box.SetPosition(C2DPoint(20, 20));
    ASSERT_TRUE(box.CreateInWidget(Host()));
    ASSERT_TRUE(ShowWindow());
  }

  static NSTextField* Field(Widgets::CTextEditBoxBase& box)
  {
    return reinterpret_cast<NSTextField*>(box.GetNativeView());
  }
  static std::string Shown(Widgets::CTextEditBoxBase& box) { return [[Field(box) stringValue] UTF8String]; }
  static NSRange Caret(Widgets::CTextEditBoxBase& box) { return [[Field(box) currentEditor] selectedRange]; }

  void TypeText(const char* text) const
  {
    for (const char* c = text; *c != 0; ++c)
      Type([NSString stringWithFormat:@"%c", *c]);
  }
};

TEST_F(CTextEditBoxBaseTest, WithoutChangeOnTypeTheEndOfEditingSetsTheValueOnce)
{
  // However editing ends: Return, Tab, or the loss of focus.
  const struct
  {
    const char* how;
    NSString* key;
  } endings[] = {{"Return", @"\r"}, {"Tab", @"\t"}, {"focus lost", nil}};
  for (const auto& ending : endings)
  {
    SCOPED_TRACE(ending.how);
    CRecordingText value(std::string("xy"));
    Widgets::CTextEditBoxBase box(&value);
    box.SetChangeOnType(false);
    Create(box);
    box.SelectAll();
    TypeText("abc");
    EXPECT_EQ(std::vector<std::string>{"begin"}, value.log);
    EXPECT_STREQ("xy", value.GetValue());
    if (ending.key != nil)
      Type(ending.key);
    else
      [Window() makeFirstResponder:nil];
    const std::vector<std::string> expected = {"begin", "set abc", "end"};
    EXPECT_EQ(expected, value.log);
    EXPECT_STREQ("abc", value.GetValue());
  }
}

TEST_F(CTextEditBoxBaseTest, WithChangeOnTypeEveryKeySetsTheValueAndTheCaretStays)
{
  CRecordingText value(std::string("xy"));
  Widgets::CTextEditBoxBase box(&value);
  Create(box);
  box.SelectAll();
  TypeText("abc");
  EXPECT_EQ(NSMakeRange(3, 0).location, Caret(box).location);
  // The caret put back inside the text stays there while the value follows.
  [[Field(box) currentEditor] setSelectedRange:NSMakeRange(1, 0)];
  TypeText("X");
  EXPECT_EQ(2u, Caret(box).location);
  EXPECT_EQ(0u, Caret(box).length);
  Type(@"\r");
  const std::vector<std::string> expected = {"begin", "set a", "set ab", "set abc", "set aXbc", "set aXbc", "end"};
  EXPECT_EQ(expected, value.log);
  EXPECT_EQ("aXbc", Shown(box));
}

// The field editor ends an edit it never began when the field only had the
// focus: no capture is ended that was not begun, and the value keeps its
// text (a parameter's shown text may not read back as the same value).
TEST_F(CTextEditBoxBaseTest, FocusWithoutTypingIsNoEdit)
{
  for (const bool changeOnType : {false, true})
  {
    SCOPED_TRACE(changeOnType ? "change on type" : "at the end");
    CRecordingText value(std::string("xy"));
    Widgets::CTextEditBoxBase box(&value);
    box.SetChangeOnType(changeOnType);
    Create(box);
    box.SelectAll();
    Type(@"\t");
    box.SelectAll();
    [Window() makeFirstResponder:nil];
    EXPECT_TRUE(value.log.empty());
    EXPECT_EQ("xy", Shown(box));
  }
}

TEST_F(CTextEditBoxBaseTest, ABoxDestroyedWhileEditingEndsTheEditFirst)
{
  CRecordingText value(std::string("xy"));
  auto box = std::make_unique<Widgets::CTextEditBoxBase>(&value);
  box->SetChangeOnType(false);
  Create(*box);
  box->SelectAll();
  TypeText("ab");
  box.reset();
  const std::vector<std::string> expected = {"begin", "set ab", "end"};
  EXPECT_EQ(expected, value.log);
  EXPECT_FALSE(value.IsCaptured());
  // The window carries on without the field.
  TypeText("c");
  Drain();
  EXPECT_EQ(expected, value.log);
}

TEST_F(CTextEditBoxBaseTest, AChangeFromOutsideRewritesTheFieldOnlyWhenItDiffers)
{
  CRecordingText value(std::string("first"));
  Widgets::CTextEditBoxBase box(&value);
  value.SetFromOutside("before creation");
  Create(box);
  EXPECT_EQ("before creation", Shown(box));
  value.SetFromOutside("Caf\xC3\xA9");
  EXPECT_EQ("Caf\xC3\xA9", Shown(box));

  box.SelectAll();
  [[Field(box) currentEditor] setSelectedRange:NSMakeRange(2, 0)];
  value.SetFromOutside("Caf\xC3\xA9");
  EXPECT_EQ(2u, Caret(box).location) << "the same text leaves the field alone";
  value.SetFromOutside("other");
  EXPECT_EQ("other", Shown(box));

  value.SetFromOutside(nullptr);
  EXPECT_EQ("", Shown(box));
  value.SetFromOutside("\xFF\xFE not UTF-8");
  EXPECT_EQ("", Shown(box));
}

TEST_F(CTextEditBoxBaseTest, ANullValueShowsEmptyUnderTheIBeam)
{
  CRecordingText value(std::nullopt);
  Widgets::CTextEditBoxBase box(&value);
  Create(box);
  EXPECT_EQ("", Shown(box));
  EXPECT_EQ(&value, box.GetTextValue());
  ASSERT_NE(nullptr, box.GetCursor());
  EXPECT_EQ([NSCursor IBeamCursor], reinterpret_cast<NSCursor*>(box.GetCursor()->GetNativeCursor()));
}

TEST_F(CTextEditBoxBaseTest, OnlyTheKeyUpOfReturnNotifiesTheReturnEvent)
{
  CRecordingText value(std::string("text"));
  Widgets::CTextEditBoxBase box(&value);
  int returns = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++returns; });
  box.GetReturnEvent().AddListener(counter);
  Create(box);
  box.SelectAll();
  [Window() sendEvent:KeyEvent(Window(), NSKeyDown, @"\r", @"\r")];
  EXPECT_EQ(0, returns) << "key down";
  [Window() sendEvent:KeyEvent(Window(), NSKeyUp, @"\r", @"\r")];
  EXPECT_EQ(1, returns);
  for (NSString* key : {@" ", @"\x1b", @"a"})
  {
    SCOPED_TRACE([key UTF8String]);
    [Window() sendEvent:KeyEvent(Window(), NSKeyUp, key, key)];
    EXPECT_EQ(1, returns);
  }
  box.GetReturnEvent().RemoveListener(&counter);
}

TEST_F(CTextEditBoxBaseTest, ColoursBorderAndFontReachTheField)
{
  CRecordingText value(std::string("text"));
  Widgets::CTextEditBoxBase box(&value);
  EXPECT_EQ(Core::C2DSize(75, 23), box.GetSize());
  const CRGBColor blue(0, 0, 255);
  box.SetTextColor(blue);
  box.SetBordered(false);
  Graphics::CFontDescription description;
  description.SetFaceName("DejaVu Sans Mono");
  description.SetHeight(16);
  box.SetFont(Graphics::CFont(description));
  Create(box);
  NSTextField* field = Field(box);
  EXPECT_EQ(blue, OSXGUIUtils::ToCColor([field textColor]));
  EXPECT_EQ(OSXGUIUtils::GetSystemColor(1), OSXGUIUtils::ToCColor([field backgroundColor]));
  EXPECT_FALSE([field isBordered]);
  EXPECT_STREQ("DejaVu Sans Mono", [[[field font] familyName] UTF8String]);
  EXPECT_DOUBLE_EQ(12, [[field font] pointSize]);

  // The current colour changes nothing, not even a colour set behind the
  // box's back; a new one shows at once.
  [field setBackgroundColor:[NSColor redColor]];
  box.SetBackgroundColor(OSXGUIUtils::GetSystemColor(1));
  EXPECT_EQ(CRGBColor(255, 0, 0), OSXGUIUtils::ToCColor([field backgroundColor]));
  const CRGBColor green(0, 200, 0);
  box.SetBackgroundColor(green);
  EXPECT_EQ(green, OSXGUIUtils::ToCColor([field backgroundColor]));
  box.SetEditBackgroundColor(CRGBColor(1, 2, 3));
  EXPECT_EQ(green, OSXGUIUtils::ToCColor([field backgroundColor]));
  box.SetBordered(true);
  EXPECT_TRUE([field isBordered]);
  description.SetFaceName("DejaVu Serif");
  box.SetFont(Graphics::CFont(description));
  EXPECT_STREQ("DejaVu Serif", [[[field font] familyName] UTF8String]);
}

} // namespace
} // namespace Tessel::GUI
