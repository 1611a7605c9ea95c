#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/UI/CCountingHistory.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine::Testing {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFu;

int Distance(std::uint32_t a, std::uint32_t b)
{
  int sum = 0;
  for (int shift : {0, 8, 16})
    sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return sum;
}

// Where ink lies on a white skin: the box around every pixel that is not
// white, and the pixel farthest from white.
struct SInk
{
  int left = 0, top = 0, right = -1, bottom = -1;
  std::uint32_t darkest = kWhite;

  bool IsEmpty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int MidX() const { return (left + right) / 2; }
  int MidY() const { return (top + bottom) / 2; }
};

class TextElementsInASkinWindowTest : public CSkinWindowTest
{
protected:
  // The ink of the picture within [x0, x1) x [y0, y1).
  static SInk InkIn(const CPicture& picture, int x0, int y0, int x1, int y1)
  {
    SInk ink;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
      {
        const std::uint32_t pixel = picture.Pixel(x, y);
        if (pixel == kNoPixel || Distance(pixel, kWhite) < 0x30)
          continue;
        if (ink.IsEmpty())
          ink = {x, y, x, y, pixel};
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        if (Distance(pixel, kWhite) > Distance(ink.darkest, kWhite))
          ink.darkest = pixel;
      }
    return ink;
  }
  SInk InkIn(int x0, int y0, int x1, int y1)
  {
    EXPECT_TRUE(RunUntilDrawn());
    return InkIn(Snapshot(), x0, y0, x1, y1);
  }

  void Mouse(NSEventType type, int x, int y) { SendMouse(Window(), type, At(x, y)); }
  // The first text field among the view and its subviews, nil if none.
  static NSTextField* FindField(NSView* view)
  {
    if ([view isKindOfClass:[NSTextField class]])
      return (NSTextField*)view;
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      if (NSTextField* field = FindField([subviews objectAtIndex:i]))
        return field;
    return nil;
  }

  // A click into the skin's only edit box, then the text typed key by key
  // over its whole text, through the field editor.
  void TypeIntoTheBox(const char* text)
  {
    NSTextField* field = FindField(SkinView());
    ASSERT_NE(field, nil);
    TypeInto(field, text);
  }
};

TEST_F(TextElementsInASkinWindowTest, TextTypedIntoABoxReachesItsStringWhenEditingEndsAndATextShowsIt)
{
  // The box fills [0, 80), the text [80, 280) of the row.
  ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#ffffff" width="280" height="22">
      <STRING id="title" default="ab"/>
      <ROW>
        <TEXT_EDIT_BOX string_id="title" width="80" height="22"/>
        <TEXT string_id="title" width="200" height="22" text_color="#000000"/>
      </ROW>
    </SKIN>)"));
  IStringObject* title = Find<IStringObject>("title");
  ASSERT_NE(title, nullptr);
  const SInk before = InkIn(80, 0, 400, 100);
  ASSERT_FALSE(before.IsEmpty());

  TypeIntoTheBox("Stereo Phaser");
  EXPECT_STREQ(title->GetValue(), "ab");
  Key(@"\r");
  EXPECT_STREQ(title->GetValue(), "Stereo Phaser");
  const SInk after = InkIn(80, 0, 400, 100);
  EXPECT_GT(after.Width(), before.Width());
  EXPECT_GE(after.left, 80);
  EXPECT_LT(after.right, 280);
  EXPECT_LT(after.bottom, 22);
}

TEST_F(TextElementsInASkinWindowTest, ANumberTypedIntoAParameterBoxReachesTheParameterAndItsText)
{
  // The box fills [0, 80), the parameter's text [80, 280) of the row.
  ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#ffffff" width="280" height="22">
      <PARAM id="gain" min="0" max="100" default="4"/>
      <ROW>
        <PARAM_TEXT_EDIT_BOX param_id="gain" width="80" height="22" content="{value}"/>
        <PARAM_TEXT param_id="gain" content="{value} dB" value_format=".2" width="200" height="22"/>
      </ROW>
    </SKIN>)"));
  IParamObject* gain = Find<IParamObject>("gain");
  ASSERT_NE(gain, nullptr);
  const SInk before = InkIn(80, 0, 400, 100);
  ASSERT_FALSE(before.IsEmpty());

  TypeIntoTheBox("42.5");
  // Only the end of editing sets it.
  EXPECT_EQ(gain->GetValue(), 4.0f);
  Key(@"\r");
  EXPECT_EQ(gain->GetValue(), 42.5f);
  // "42.50 dB" is wider than "4.00 dB", in the text's own rectangle.
  const SInk after = InkIn(80, 0, 400, 100);
  EXPECT_GT(after.Width(), before.Width());
  EXPECT_GE(after.left, 80);
  EXPECT_LT(after.right, 280);
}

TEST_F(TextElementsInASkinWindowTest, AVerticalDragOnATextControlIsOneStepOfHistory)
{
  CCountingHistory history;
  SkinWindow().SetHistoryManager(&history);
  ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#ffffff" width="200" height="200">
      <PARAM id="gain" min="0" max="1" default="0.5" persistent="true"/>
      <PARAM_TEXT_CONTROL param_id="gain" pixel_range="100" text_color="#000000"/>
    </SKIN>)"));
  IParamObject* gain = Find<IParamObject>("gain");
  ASSERT_NE(gain, nullptr);
  const SInk ink = InkIn(0, 0, 200, 200);
  ASSERT_FALSE(ink.IsEmpty());
  history.records = 0;

  Mouse(NSMouseMoved, ink.MidX(), ink.MidY());
  Mouse(NSLeftMouseDown, ink.MidX(), ink.MidY());
  for (int dy = 5; dy <= 20; dy += 5)
    Mouse(NSLeftMouseDragged, ink.MidX(), ink.MidY() - dy);
  Mouse(NSLeftMouseUp, ink.MidX(), ink.MidY() - 20);
  // Up is more, by a fifth of the range for 20 of 100 pixels.
  EXPECT_NEAR(gain->GetValue(), 0.7f, 0.02f);
  EXPECT_EQ(history.records, 1);
}

TEST_F(TextElementsInASkinWindowTest, AHoveredTextControlDrawsInItsHoverColour)
{
  ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#ffffff" width="200" height="200">
      <PARAM id="gain" min="0" max="1" default="0.5"/>
      <PARAM_TEXT_CONTROL param_id="gain" font_size="30" text_color="#0000c0" text_color_hover="#c00000"/>
    </SKIN>)"));
  Mouse(NSMouseMoved, 1, 1);
  const SInk normal = InkIn(0, 0, 200, 200);
  ASSERT_FALSE(normal.IsEmpty());
  auto blueish = [](std::uint32_t rgb) { return (rgb & 0xFF) > ((rgb >> 16) & 0xFF) + 0x40; };
  auto reddish = [](std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) > (rgb & 0xFF) + 0x40; };
  EXPECT_TRUE(blueish(normal.darkest)) << std::hex << normal.darkest;

  Mouse(NSMouseMoved, normal.MidX(), normal.MidY());
  const SInk hovered = InkIn(0, 0, 200, 200);
  EXPECT_TRUE(reddish(hovered.darkest)) << std::hex << hovered.darkest;
  Mouse(NSMouseMoved, 1, 1);
  EXPECT_TRUE(blueish(InkIn(0, 0, 200, 200).darkest));
}

} // namespace
} // namespace Tessel::SkinEngine::Testing
