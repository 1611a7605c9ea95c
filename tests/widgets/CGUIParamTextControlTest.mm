#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI/NativeSystem.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUISysParamFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Graphics::CRGBColor;
using Strings = std::vector<std::string>;

// Room on every side for a drag of 60 pixels.
constexpr C2DPoint kTextControlAt(110, 100);
constexpr CRGBColor kNormal(0xC0, 0x00, 0x00);
constexpr CRGBColor kHover(0x00, 0x00, 0xC0);

std::uint32_t RGB(const CRGBColor& color)
{
  return std::uint32_t(color.red) << 16 | std::uint32_t(color.green) << 8 | color.blue;
}

int Distance(std::uint32_t a, std::uint32_t b)
{
  int sum = 0;
  for (int shift : {0, 8, 16})
    sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return sum;
}

// A parameter of 0 to max (gestures recorded) shown by an opaque text
// control sized to its text.
struct STextControl : Tessel::Testing::CRecordedParam
{
  explicit STextControl(float value, float max = 1.0f) : CRecordedParam(value, max)
  {
    param.GetParamInfo().SetDefault(0.25f * max);
    control = std::make_unique<CGUIParamTextControl>(param, false);
    control->SetPosition(kTextControlAt);
    recorder.log.clear();
  }

  // The colours as the skin builder sets them when only the hover colour is
  // given: focus falls back to hover, pushed to focus, disabled to normal.
  void SetColorsWithOnlyHover()
  {
    CTextControlGraphics& drawer = *control->GetGraphics();
    drawer.SetStateTextColor(PushableWidget::kNormal, kNormal);
    drawer.SetStateTextColor(PushableWidget::kDisabled, kNormal);
    drawer.SetStateTextColor(PushableWidget::kHover, kHover);
    drawer.SetStateTextColor(PushableWidget::kFocus, kHover);
    drawer.SetStateTextColor(PushableWidget::kPushed, kHover);
  }

  std::unique_ptr<CGUIParamTextControl> control;
};

class CGUIParamTextControlTest : public Tessel::Testing::CWidgetTest
{
protected:
  void Show(STextControl& shown)
  {
    // A widget leaves its parent when it goes.
    m_shown = shown.control.get();
    Root().AddChild(m_shown, false);
    ASSERT_TRUE(ShowWindow());
    const C2DSize size = shown.control->GetSize();
    ASSERT_GT(size.width, 4);
    ASSERT_GT(size.height, 4);
    m_mid = C2DPoint(kTextControlAt.x + size.width / 2, kTextControlAt.y + size.height / 2);
  }

  // The text's ink: the pixel of the control farthest from its background
  // (a stem of a glyph, fully covered).
  std::uint32_t Ink()
  {
    const std::uint32_t background = RGB(GUI::NativeSystem::GetSystemColor(2));
    const C2DSize size = m_shown->GetSize();
    NSBitmapImageRep* picture = ShownPicture();
    std::uint32_t ink = background;
    for (int y = kTextControlAt.y; y < kTextControlAt.y + size.height; ++y)
      for (int x = kTextControlAt.x; x < kTextControlAt.x + size.width; ++x)
      {
        const std::uint32_t pixel = Pixel(picture, x, y);
        if (Distance(pixel, background) > Distance(ink, background))
          ink = pixel;
      }
    [picture release];
    return ink;
  }

  void ExpectInk(const CRGBColor& color)
  {
    const std::uint32_t ink = Ink();
    EXPECT_LE(Distance(RGB(color), ink), 0x18) << std::hex << "ink " << ink << " for " << RGB(color);
  }

  void MouseAt(NSEventType type, const C2DPoint& p, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    Mouse(type, p.x, p.y, flags, clicks);
  }
  void Key(NSString* key)
  {
    [Window() sendEvent:KeyEvent(Window(), NSKeyDown, key, key)];
    [Window() sendEvent:KeyEvent(Window(), NSKeyUp, key, key)];
  }
  static NSString* Unit(unichar c) { return [NSString stringWithCharacters:&c length:1]; }

  C2DPoint m_mid;
  const C2DPoint m_outside{10, 10};

private:
  GUI::ILightWidget* m_shown = nullptr;
};

TEST_F(CGUIParamTextControlTest, SixtyPixelsOfDragCoverTheWholeRangeAlongTheChosenAxis)
{
  const struct
  {
    const char* name;
    bool horizontal;
    float from;
    C2DPoint by;
    float to;
  } rows[] = {
    {"up", false, 0.0f, {0, -60}, 1.0f},
    {"down", false, 1.0f, {0, 60}, 0.0f},
    {"right", true, 0.0f, {60, 0}, 1.0f},
    {"left", true, 1.0f, {-60, 0}, 0.0f},
    {"sideways on a vertical drag", false, 0.5f, {60, 0}, 0.5f},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    STextControl shown(row.from);
    shown.control->SetHorizontalDrag(row.horizontal);
    Show(shown);
    const C2DPoint to(m_mid.x + row.by.x, m_mid.y + row.by.y);
    MouseAt(NSLeftMouseDown, m_mid);
    MouseAt(NSLeftMouseDragged, to);
    MouseAt(NSLeftMouseUp, to);
    EXPECT_FLOAT_EQ(row.to, shown.param.GetValue());
    EXPECT_FALSE(shown.param.IsCaptured());
    const Strings log = shown.Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("begin", log.front());
    EXPECT_EQ("end", log.back());
  }
}

TEST_F(CGUIParamTextControlTest, TheWheelKeysAndResetsActAsOnTheKnob)
{
  STextControl shown(0.5f);
  Show(shown);
  MouseAt(NSMouseMoved, m_outside);
  // The click that gives the focus moves nothing.
  MouseAt(NSLeftMouseDown, m_mid);
  MouseAt(NSLeftMouseUp, m_mid);
  EXPECT_EQ((Strings{"begin", "end"}), shown.Take());
  const struct
  {
    const char* name;
    std::function<void()> act;
    Strings log;
  } rows[] = {
    {"wheel up", [&] { [Window() sendEvent:ScrollWheelEvent(Window(), At(m_mid.x, m_mid.y), 1)]; },
     {"begin", "set 0.52", "end"}},
    {"arrow down", [&] { Key(Unit(NSDownArrowFunctionKey)); }, {"begin", "set 0.48", "end"}},
    // As on the knob, the key resets outside a gesture.
    {"key d", [&] { Key(@"d"); }, {"set outside 0.25"}},
    {"right button", [&] {
       MouseAt(NSRightMouseDown, m_mid);
       MouseAt(NSRightMouseUp, m_mid);
     },
     {"begin", "set 0.25", "end"}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    shown.param.SetValue(0.5f);
    shown.Take();
    row.act();
    EXPECT_EQ(row.log, shown.Take());
    EXPECT_FALSE(shown.param.IsCaptured());
  }
}

TEST_F(CGUIParamTextControlTest, TheInkTakesTheStateColoursOnceSetAndTheHoverColourStandsInForFocusAndPushed)
{
  STextControl shown(0.5f);
  Show(shown);
  MouseAt(NSMouseMoved, m_outside);
  // Until a colour is given the system's text colour stays.
  ExpectInk(GUI::NativeSystem::GetSystemColor(0));
  shown.SetColorsWithOnlyHover();
  ExpectInk(kNormal);
  const struct
  {
    const char* name;
    std::function<void()> act;
    CRGBColor ink;
  } rows[] = {
    {"hovered", [&] { MouseAt(NSMouseMoved, m_mid); }, kHover},
    {"held", [&] { MouseAt(NSLeftMouseDown, m_mid); }, kHover},
    {"released over it", [&] { MouseAt(NSLeftMouseUp, m_mid); }, kHover},
    {"focused", [&] { MouseAt(NSMouseMoved, m_outside); }, kHover},
    {"disabled", [&] { shown.control->SetEnabled(false); }, kNormal},
    // Out of range: ignored, the ink stays.
    {"state 5", [&] { shown.control->GetGraphics()->SetStateTextColor(5, kHover); }, kNormal},
    {"state -1", [&] { shown.control->GetGraphics()->SetStateTextColor(-1, kHover); }, kNormal},
    {"enabled again", [&] { shown.control->SetEnabled(true); }, kHover},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    row.act();
    ExpectInk(row.ink);
  }
}

TEST_F(CGUIParamTextControlTest, GrowsWithALongerText)
{
  STextControl shown(1.0f, 100000.0f);
  Show(shown);
  const C2DSize shortText = shown.control->GetSize();
  shown.param.SetValue(100000.0f);
  const C2DSize longText = shown.control->GetSize();
  EXPECT_GT(longText.width, shortText.width);
  EXPECT_EQ(longText, shown.control->GetGraphics()->GetSize());
  // The last column of the longer text is painted, not cut at the old size.
  const std::uint32_t background = RGB(GUI::NativeSystem::GetSystemColor(2));
  EXPECT_EQ(background, ShownPixel(kTextControlAt.x + longText.width - 1, kTextControlAt.y + longText.height / 2));
  EXPECT_EQ(kRootColor, ShownPixel(kTextControlAt.x + longText.width, kTextControlAt.y + longText.height / 2));
}

// Counts the control's shown dialog, which another program's key window
// would order out (deactivating the application): "RealFocus" gives the
// test a display of its own.
class CGUIParamTextControlRealFocusTest : public CGUIParamTextControlTest
{
};

TEST_F(CGUIParamTextControlRealFocusTest, ADoubleClickOrKeyEOpensTheFineEditDialog)
{
  for (bool byKey : {false, true})
  {
    SCOPED_TRACE(byKey ? "key e" : "double click");
    STextControl shown(0.5f);
    Show(shown);
    MouseAt(NSLeftMouseDown, m_mid);
    MouseAt(NSLeftMouseUp, m_mid);
    if (byKey)
      Key(@"e");
    else
    {
      MouseAt(NSLeftMouseDown, m_mid, 0, 2);
      MouseAt(NSLeftMouseUp, m_mid, 0, 2);
    }
    EXPECT_EQ(1, ShownPanels());
    EXPECT_TRUE(shown.param.IsCaptured());
    CGUISysParamFineEditDialog* dialog = byKey ? shown.control->GetUserKeyboardTarget().GetFineEditDialog()
                                               : shown.control->GetUserMouseTarget().GetFineEditDialog();
    ASSERT_NE(nullptr, dialog);
    // A continuous parameter, to be typed precisely.
    EXPECT_EQ("0.500000", DialogText(*dialog));
  }
  EXPECT_EQ(0, ShownPanels()) << "destroying the control closes its dialog";
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
