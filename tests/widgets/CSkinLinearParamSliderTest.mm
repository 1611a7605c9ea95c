#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CSkinLinearParamSlider.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Tessel::Testing::FrameOfColor;
using Strings = std::vector<std::string>;

constexpr C2DPoint kSliderAt(20, 20);
constexpr int kBarLength = 200;
constexpr int kMargin = 10;
// Centre (4, 7) on a horizontal bar: the thumb stays within the bar along
// it, so the bar lies at 0 along the axis and 3 pixels in across it.
constexpr C2DSize kSliderThumb(9, 16);
constexpr int kAcross = 3;
// Colour indices: thumb images by light-widget state, then the bar's.
constexpr int kSliderThumbColor[4] = {0, 1, 2, 3};
constexpr int kSliderPlain = 4;
constexpr int kSliderSelected = 5;

C2DSize Along(bool horizontal, int along, int across)
{
  return horizontal ? C2DSize(along, across) : C2DSize(across, along);
}

// A slider over a parameter of 0 to 1 (gestures recorded), set up as the
// skin builder does: orientation, margins, images of every state, drawers
// sized to their images, the drawer to what it needs.
struct SSlider : Tessel::Testing::CRecordedParam
{
  SSlider(bool horizontal, float value, int startMargin = kMargin, int endMargin = kMargin)
    : CRecordedParam(value, 1.0f)
  {
    param.GetParamInfo().SetDefault(0.25f);
    slider = std::make_unique<CSkinLinearParamSlider>(param);
    slider->SetHorizontal(horizontal);
    CSkinParamLinearSliderGraphics& drawer = *slider->GetGraphics();
    CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
    bar.SetStartMargin(startMargin);
    bar.SetEndMargin(endMargin);
    const C2DSize thumb = horizontal ? kSliderThumb : C2DSize(kSliderThumb.height, kSliderThumb.width);
    for (int state = 0; state < 4; ++state)
    {
      bar.GetEmptyCatalog().SetImage(state, Image(Along(horizontal, kBarLength, 10), kSliderPlain), nullptr);
      bar.GetFilledCatalog().SetImage(state, Image(Along(horizontal, kBarLength, 10), kSliderSelected), nullptr);
      drawer.GetThumbDrawer().GetCatalog().SetImage(state, Image(thumb, kSliderThumbColor[state]), nullptr);
    }
    bar.AdjustSizeToImages();
    drawer.GetThumbDrawer().AdjustSizeToImages();
    drawer.SetSize(drawer.GetRequiredSize());
    slider->SetPosition(kSliderAt);
    recorder.log.clear();
  }

  const Graphics::ISharedImage& Image(const C2DSize& size, int color)
  {
    images.push_back(Tessel::Testing::MakeFrameStrip(size, 1, color));
    return *images.back();
  }

  float MousePixelRange() { return slider->GetUserMouseTarget().GetPixelRange(); }
  float KeyPixelRange() { return slider->GetUserKeyboardTarget().GetPixelRange(); }

  std::vector<std::unique_ptr<Graphics::ISharedImage>> images;
  std::unique_ptr<CSkinLinearParamSlider> slider;
};

class CSkinLinearParamSliderTest : public Tessel::Testing::CWidgetTest
{
protected:
  void Show(SSlider& slider)
  {
    // A widget leaves its parent when it goes.
    Root().AddChild(slider.slider.get(), false);
    ASSERT_TRUE(ShowWindow());
  }

  // The root point of a slider point `along` pixels down the bar's axis
  // from its left or top edge, on the bar's middle line.
  static C2DPoint OnBar(bool horizontal, int along)
  {
    return horizontal ? C2DPoint(kSliderAt.x + along, kSliderAt.y + kAcross + 5) : C2DPoint(kSliderAt.x + kAcross + 5, kSliderAt.y + along);
  }

  // Press at `from`, one drag to `to`, release there.
  void Drag(const C2DPoint& from, const C2DPoint& to, NSUInteger flags = 0)
  {
    Mouse(NSLeftMouseDown, from.x, from.y, flags);
    if (to.x != from.x || to.y != from.y)
      Mouse(NSLeftMouseDragged, to.x, to.y, flags);
    Mouse(NSLeftMouseUp, to.x, to.y, flags);
  }

  int ShownAt(const C2DPoint& p) { return FrameOfColor(ShownPixel(p.x, p.y)); }
};

TEST_F(CSkinLinearParamSliderTest, APressOffTheThumbJumpsThereAndDragsWithTheThumbUnderThePointer)
{
  for (bool horizontal : {true, false})
  {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    SSlider shown(horizontal, 0.0f);
    EXPECT_EQ(180.0f, shown.MousePixelRange());
    EXPECT_EQ(180.0f, shown.KeyPixelRange());
    Show(shown);
    // Half way along the travel, whichever end is 0.
    const C2DPoint press = OnBar(horizontal, 100);
    // 18 pixels towards 1: right, or up.
    const C2DPoint to = OnBar(horizontal, horizontal ? 118 : 82);
    Mouse(NSLeftMouseDown, press.x, press.y);
    // The window may place the pointer a pixel off along y: one pixel of
    // the 180.
    const float jumped = shown.param.GetValue();
    EXPECT_NEAR(0.5f, jumped, 1.0f / 180.0f + 1e-4f);
    EXPECT_EQ(2u, shown.Take().size()) << "a gesture begun and one change";
    EXPECT_TRUE(shown.param.IsCaptured());
    EXPECT_EQ(kSliderThumbColor[shown.slider->GetState().GetValue()], ShownAt(press));
    Mouse(NSLeftMouseDragged, to.x, to.y);
    EXPECT_NEAR(jumped + 0.1f, shown.param.GetValue(), 1e-4f);
    Mouse(NSLeftMouseUp, to.x, to.y);
    EXPECT_FALSE(shown.param.IsCaptured());
    EXPECT_NE(kSliderSelected, ShownAt(to));
    EXPECT_NE(kSliderPlain, ShownAt(to));
  }
}

TEST_F(CSkinLinearParamSliderTest, APressOnTheThumbDragsFromWhereItIsAndAltClickResetsAnywhere)
{
  // At 0.5 the thumb's centre is 10 + 90 pixels along a horizontal bar.
  const C2DPoint onThumb = OnBar(true, 100);
  const C2DPoint offThumb = OnBar(true, 40);
  const struct
  {
    const char* name;
    C2DPoint press;
    NSUInteger flags;
    Strings log;
  } rows[] = {
    {"on the thumb", onThumb, 0, {"begin", "end"}},
    {"Alt on the thumb", onThumb, NSAlternateKeyMask, {"begin", "set 0.25", "end"}},
    {"Alt off the thumb", offThumb, NSAlternateKeyMask, {"begin", "set 0.25", "end"}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    SSlider shown(true, 0.5f);
    Show(shown);
    Drag(row.press, row.press, row.flags);
    EXPECT_EQ(row.log, shown.Take());
    EXPECT_FALSE(shown.param.IsCaptured());
  }
  SSlider shown(true, 0.5f);
  Show(shown);
  Drag(onThumb, C2DPoint(onThumb.x + 18, onThumb.y));
  EXPECT_EQ((Strings{"begin", "set 0.60", "end"}), shown.Take());
}

TEST_F(CSkinLinearParamSliderTest, ASkinPixelRangeHoldsUntilTheBarIsResized)
{
  SSlider shown(true, 0.0f);
  shown.slider->SetPixelRange(90);
  EXPECT_EQ(90.0f, shown.MousePixelRange());
  EXPECT_EQ(90.0f, shown.KeyPixelRange());
  Show(shown);
  const C2DPoint thumb = OnBar(true, kMargin);
  Drag(thumb, C2DPoint(thumb.x + 18, thumb.y));
  EXPECT_EQ((Strings{"begin", "set 0.20", "end"}), shown.Take());

  CSkinParamLinearSliderGraphics& drawer = *shown.slider->GetGraphics();
  const C2DSize size = drawer.GetSize();
  drawer.SetSize(C2DSize(size.width + 100, size.height));
  EXPECT_EQ(280.0f, shown.MousePixelRange());
  EXPECT_EQ(280.0f, shown.KeyPixelRange());
  // The same size again is no change of the bar's.
  shown.slider->SetPixelRange(90);
  drawer.SetSize(C2DSize(size.width + 100, size.height));
  EXPECT_EQ(90.0f, shown.MousePixelRange());
}

TEST_F(CSkinLinearParamSliderTest, ABarNotLongerThanItsMarginsTakesEveryPressOffTheThumbTo0AndNoDrag)
{
  const struct
  {
    int startMargin;
    int endMargin;
  } rows[] = {{100, 100}, {150, 150}, {0, 200}};
  for (bool horizontal : {true, false})
  {
    for (const auto& row : rows)
    {
      SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << row.startMargin << " and "
                                      << row.endMargin);
      SSlider shown(horizontal, 0.5f, row.startMargin, row.endMargin);
      EXPECT_EQ(0.0f, shown.MousePixelRange());
      EXPECT_EQ(0.0f, shown.KeyPixelRange());
      Show(shown);
      // Both ends of the bar; the thumb, wherever it sits, covers at most one.
      const C2DPoint first = OnBar(horizontal, 3);
      const C2DPoint last = OnBar(horizontal, kBarLength - 4);
      const C2DPoint press = ShownAt(first) == kSliderThumbColor[1] ? last : first;
      Drag(press, C2DPoint(press.x + 30, press.y - 30));
      EXPECT_EQ((Strings{"begin", "set 0.00", "end"}), shown.Take());
    }
  }
}

TEST_F(CSkinLinearParamSliderTest, ShowsTheImagesOfTheWidgetsOwnStateAndPressingChangesNone)
{
  SSlider shown(true, 0.5f);
  Show(shown);
  const C2DPoint thumb = OnBar(true, 100);
  EXPECT_EQ(kSliderThumbColor[GUI::IWidgetBase::kStateNormal], ShownAt(thumb));
  // The pointer comes in from outside, as a hand's does.
  Mouse(NSMouseMoved, kSliderAt.x + 150, kSliderAt.y + 150);
  Mouse(NSMouseMoved, thumb.x, thumb.y);
  EXPECT_EQ(kSliderThumbColor[GUI::IWidgetBase::kStateMouseOver], ShownAt(thumb));
  Mouse(NSLeftMouseDown, thumb.x, thumb.y);
  const int held = ShownAt(thumb);
  EXPECT_EQ(kSliderThumbColor[shown.slider->GetState().GetValue()], held);
  Mouse(NSLeftMouseUp, thumb.x, thumb.y);
  EXPECT_EQ(held, ShownAt(thumb));
  EXPECT_EQ(kSliderThumbColor[shown.slider->GetState().GetValue()], held);
  Mouse(NSMouseMoved, kSliderAt.x + 150, kSliderAt.y + 150);
  EXPECT_EQ(kSliderThumbColor[GUI::IWidgetBase::kStateFocused], ShownAt(thumb));
  shown.slider->SetEnabled(false);
  EXPECT_EQ(kSliderThumbColor[GUI::IWidgetBase::kStateDisabled], ShownAt(thumb));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
