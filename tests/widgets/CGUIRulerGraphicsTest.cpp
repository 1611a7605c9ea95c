/*
 * Checks where a ruler writes its labels and what they say. A test sets up an axis and a ruler
 * bound to it, draws into a recording surface and reads the text calls back as boxes, which are
 * reduced to anchor points. These are compared with numbers worked out by hand or with a plain
 * reference walk over the positions. The labels come in drawing order: the default position first,
 * then those above it, then those below. The last tests cover the widgets that wrap the ruler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/IFont.h"
#include "graphics/SystemFonts.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/widgets/CRecordingSurface.h"
#include "tests/widgets/CurveGraphFixture.h"
#include "tests/widgets/GridFixture.h"
#include "tests/widgets/RedrawSteps.h"
#include "widgets/CGUIRuler.h"
#include "widgets/CGUIRulerGraphics.h"
#include "widgets/CGUIXCurveRuler.h"
#include "widgets/CGUIYCurveRuler.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Tessel::Testing::CRecordingSurface;
using Tessel::Testing::SUnitAxis;

struct SRuler
{
  SRuler(int width, int height, int count, float defaultPosition, bool centred = true, int margin = 0)
    : axis(count, defaultPosition)
  {
    ruler.SetSize(C2DSize(width, height));
    ruler.SetTextCentered(centred);
    ruler.SetMargin(margin);
    // The value alone, exactly enough to tell positions apart.
    ruler.GetLabelConverter().SetTemplate("{value}");
    // Must stay the same as the format in Text(), which makes the expected strings.
    ruler.GetLabelConverter().SetFormat("%.4f");
  }

  // The axis is declared ahead of the ruler bound to it, so it is built first and destroyed last.
  SUnitAxis axis;
  CGUIRulerGraphics ruler{axis.axis};
};

// The box and string of one text call: its corner from the call's first point, its size from the
// second.
struct SLabel
{
  int x, y, width, height;
  std::string text;
};

std::vector<SLabel> Labels(CGUIRulerGraphics& ruler)
{
  const C2DSize size = ruler.GetSize();
  // The surface is kept at least 1 x 1 so that a ruler without width or height can be drawn too;
  // the ruler itself keeps its empty size.
  CRecordingSurface surface(std::max(size.width, 1), std::max(size.height, 1), false);
  ruler.Draw(surface, nullptr);
  std::vector<SLabel> labels;
  for (const CRecordingSurface::SCall& call : surface.Texts())
    labels.push_back({int(call.points[0].x), int(call.points[0].y), int(call.points[1].x), int(call.points[1].y),
                      call.text});
  return labels;
}

// The string a label must show for a value, in the ruler's own format: 0.75 gives "0.7500".
std::string Text(float value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

// Where each label is anchored: its middle (centred) or its left edge
// along a horizontal ruler, its top (before the centring shift) along a
// vertical one.
std::vector<int> Anchors(const std::vector<SLabel>& labels, bool horizontal, bool centred)
{
  // Adding half the size back undoes the centring shift. The halves are integer ones: a label 13
  // wide gets 6 added.
  std::vector<int> anchors;
  for (const SLabel& l : labels)
    anchors.push_back(horizontal ? l.x + (centred ? l.width / 2 : 0) : l.y + (centred ? l.height / 2 : 0));
  return anchors;
}

TEST(CGUIRulerGraphics, PlacesHorizontalLabelsFromTheDefaultOutward)
{
  struct SCase
  {
    const char* name;
    int width, margin, count;
    float defaultValue;
    float zoom, offset;
    bool centred;
    std::vector<int> anchors;
    std::vector<float> values; // empty: not checked
  };
  // The step in pixels is the span over the visible count less one: 200 / 4 = 50. A margin of 10
  // shortens the span to 201 - 20 - 1 = 180, hence 10, 100 and 190. In the zoomed case the default
  // at 0.6 * 200 = 120 is followed by 0.85 and 1.1, then by 0.35 and 0.1. Position 1.1 is still
  // within half a step (0.125) of the end and gives 220, while -0.15 is beyond it and gets no
  // label.
  const SCase cases[] = {
    {"201 px, 5 positions from 0.5, centred", 201, 0, 5, 0.5f, 1.0f, 0.0f, true, {100, 150, 200, 50, 0},
     {0.5f, 0.75f, 1.0f, 0.25f, 0.0f}},
    {"the same not centred", 201, 0, 5, 0.5f, 1.0f, 0.0f, false, {100, 150, 200, 50, 0},
     {0.5f, 0.75f, 1.0f, 0.25f, 0.0f}},
    // 41 positions at zoom 10 show 5, a step of 0.25; the offset puts the
    // default at position 0.6.
    {"half a step beyond the ends: from 0.6 by 0.25", 201, 0, 41, 0.5f, 10.0f, 4.4f / 9.0f, false,
     {120, 170, 220, 70, 20}, {}},
    {"a margin at both ends", 201, 10, 3, 0.0f, 1.0f, 0.0f, false, {10, 100, 190}, {0.0f, 0.5f, 1.0f}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SRuler r(c.width, 20, c.count, c.defaultValue, c.centred, c.margin);
    r.axis.axis.SetZoom(c.zoom);
    r.axis.axis.SetOffset(c.offset);
    const std::vector<SLabel> labels = Labels(r.ruler);
    EXPECT_EQ(c.anchors, Anchors(labels, true, c.centred));
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
      if (!c.values.empty())
      {
        EXPECT_EQ(Text(c.values[i]), labels[i].text) << "clamped to the range";
      }
      // Horizontal labels sit at the top edge, whatever the margin, which applies along the ruler
      // alone.
      EXPECT_EQ(0, labels[i].y);
      EXPECT_GT(labels[i].width, 0);
    }
  }
}

TEST(CGUIRulerGraphics, PlacesAContinuousAxisLabelOnEveryPixel)
{
  SRuler r(100, 20, -1, 0.0f);
  const std::vector<int> anchors = Anchors(Labels(r.ruler), true, true);
  // A hundred labels with a hundred different anchors between 0 and 99 can only be one on each
  // pixel. The drawing order is left open.
  EXPECT_EQ(100u, anchors.size());
  EXPECT_EQ(100u, std::set<int>(anchors.begin(), anchors.end()).size());
  EXPECT_EQ(0, *std::min_element(anchors.begin(), anchors.end()));
  EXPECT_EQ(99, *std::max_element(anchors.begin(), anchors.end()));
}

TEST(CGUIRulerGraphics, RightAlignsVerticalLabelsAndCentresThemByHalfTheirHeight)
{
  for (bool centred : {false, true})
  {
    SCOPED_TRACE(centred ? "centred" : "not centred");
    SRuler r(60, 150, 3, 0.0f, centred, 10);
    r.ruler.SetOrientation(1);
    const std::vector<SLabel> labels = Labels(r.ruler);
    // The span is 150 - 20 - 1 = 129, and positions rise from the bottom margin at 150 - 10 = 140.
    // The middle one is 64.5 up, rounded to 65, hence 75; the top one is 140 - 129 = 11.
    EXPECT_EQ((std::vector<int>{140, 75, 11}), Anchors(labels, false, centred));
    for (const SLabel& l : labels)
    {
      EXPECT_EQ(59, l.x + l.width) << "one pixel from the right edge";
      EXPECT_GT(l.height, 1);
    }
  }
}

TEST(CGUIRulerGraphics, CopiesTheAxisInfoAtEachDrawAndKeepsItsOwnFormat)
{
  SRuler r(201, 20, 3, 0.0f);
  r.ruler.GetLabelConverter().SetTemplate("{text_value}|{unit}");
  r.axis.info.SetUnit("Hz");
  r.axis.info.SetMax(2.0f);
  r.axis.axis.SetPositionsCount(3);
  std::vector<SLabel> labels = Labels(r.ruler);
  ASSERT_EQ(3u, labels.size());
  // The walk starts at the default, 0, and goes up, so the third label is the maximum.
  EXPECT_EQ("2.00|Hz", labels[2].text);
  r.axis.info.SetUnit("kHz");
  labels = Labels(r.ruler);
  ASSERT_EQ(3u, labels.size());
  EXPECT_EQ("2.00|kHz", labels[2].text) << "the next draw reads the changed info with the same template";
}

// A converter that makes no text.
class CNoText : public Objects::IParamValueToText
{
public:
  // A null text stands for a conversion that failed; the code that asked has to cope with it.
  void ValueToText(float, char** text) const override { *text = nullptr; }
  IParamValueToText* Clone() const override { return new CNoText; }
};

TEST(CGUIRulerGraphics, ALabelItsConverterCannotMakeIsEmpty)
{
  SRuler r(201, 20, 3, 0.0f);
  r.ruler.GetLabelConverter().SetTemplate("{text_value}");
  r.axis.info.SetValueToText(new CNoText, 1);
  r.axis.axis.SetPositionsCount(3);
  const std::vector<SLabel> labels = Labels(r.ruler);
  // The labels keep their places: a missing text empties a label but does not drop it.
  ASSERT_EQ(3u, labels.size());
  for (const SLabel& label : labels)
    EXPECT_EQ("", label.text);
}

TEST(CGUIRulerGraphics, RedrawsOnAZoomChangeAndThenShowsTheVisiblePositions)
{
  SRuler r(201, 20, 5, 0.0f, false);
  Tessel::Testing::CRedrawRecorder redraws;
  r.ruler.GetRedrawEvent().AddListener(redraws);
  r.axis.axis.SetZoom(2.0f);
  EXPECT_FALSE(redraws.requests.empty());
  const std::vector<SLabel> labels = Labels(r.ruler);
  // At zoom 2 the five positions shrink to (5 - 1) / 2 + 1 = 3 visible ones, 100 pixels apart.
  // They cover the lower half of the range, so the last reads 0.5.
  EXPECT_EQ((std::vector<int>{0, 100, 200}), Anchors(labels, true, false));
  ASSERT_EQ(3u, labels.size());
  EXPECT_EQ(Text(0.5f), labels[2].text);
  // The recorder is destroyed before the ruler, so it has to leave the ruler's event first.
  r.ruler.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CGUIRulerGraphics, UndoesItsTranslationsAndRestoresTheSurface)
{
  for (int orientation : {0, 1})
  {
    SCOPED_TRACE(orientation);
    SRuler r(120, 120, 5, 0.5f);
    r.ruler.SetOrientation(orientation);
    CRecordingSurface surface(120, 120, false);
    r.ruler.Draw(surface, nullptr);
    EXPECT_EQ(5u, surface.Texts().size());
    // An origin left shifted would displace whatever is drawn next on the same surface, so both
    // origins the surface reports have to be back at 0.
    EXPECT_EQ(0, surface.Origin().x);
    EXPECT_EQ(0, surface.Origin().y);
    EXPECT_EQ(0, surface.GetOrigin().x);
    EXPECT_EQ(0, surface.GetOrigin().y);
    EXPECT_EQ("save", surface.calls.front().kind);
    EXPECT_EQ("restore", surface.calls.back().kind);
  }
}

TEST(CGUIRulerGraphics, DrawsNothingWithoutSizeOrSteps)
{
  struct SCase
  {
    const char* name;
    int width, height, count;
    float zoom;
    std::size_t labels;
  };
  // One position has no step, so even the default's label is left out. At zoom 10^6 the count is 4
  // / 10^6 + 1, just above one: a step exists but is some 250000 times the view, so the default's
  // neighbours fall far outside and its own label stands alone.
  const SCase cases[] = {
    {"no width", 0, 20, 5, 1.0f, 0},
    {"no height", 100, 0, 5, 1.0f, 0},
    {"one position", 100, 20, 1, 1.0f, 0},
    {"a fractional count: the default's label alone", 100, 20, 5, 1.0e6f, 1},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SRuler r(c.width, c.height, c.count, 0.0f);
    r.axis.axis.SetZoom(c.zoom);
    EXPECT_EQ(c.labels, Labels(r.ruler).size());
  }
}

TEST(CGUIRulerGraphics, SettersRedrawOnlyOnAChangeButTheFontAlways)
{
  SRuler r(30, 20, 5, 0.0f);
  CGUIRulerGraphics& d = r.ruler;
  Graphics::IFont& font = Graphics::GetDefaultFont();
  // The steps build on one another: a "same" step repeats what the ruler already holds, either
  // from its set-up or from the step before. Setting the font asks for a redraw even when it is
  // the same font.
  Tessel::Testing::ExpectRedraws(d, {
    {"same orientation", [&] { d.SetOrientation(0); }, false},
    {"orientation", [&] { d.SetOrientation(1); }, true},
    {"margin", [&] { d.SetMargin(3); }, true},
    {"same margin", [&] { d.SetMargin(3); }, false},
    {"same centring", [&] { d.SetTextCentered(true); }, false},
    {"centring", [&] { d.SetTextCentered(false); }, true},
    {"colour", [&] { d.SetColor({1, 2, 3}); }, true},
    {"same colour", [&] { d.SetColor({1, 2, 3}); }, false},
    {"font", [&] { d.SetFont(font); }, true},
    {"same font", [&] { d.SetFont(font); }, true},
    {"axis", [&] { r.axis.axis.SetPositionsCount(3); }, true},
  });
}

TEST(CGUIRulerGraphics, FitsItsHeightToOneLabel)
{
  // Starts at a height of 3, too low for a line of text, so that the fitting has to enlarge it.
  // The width must stay as it was.
  SRuler r(200, 3, 5, 0.0f);
  r.ruler.FitHeightToLabels();
  const C2DSize size = r.ruler.GetSize();
  EXPECT_EQ(200, size.width);
  EXPECT_GT(size.height, 3);
  const std::vector<SLabel> labels = Labels(r.ruler);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0].height, size.height);
}

// The positions of the defining walk: accumulated by single precision
// addition from the default until beyond half a step past the far end. Of
// those the ones within half a step beyond both ends are drawn, and the
// default's.
std::vector<float> FloatWalk(float count, float p0)
{
  // The default's position goes in first and untested, so it is kept even when it lies outside the
  // view, as with -0.7.
  std::vector<float> positions{p0};
  // The count must be above 1, or there is no finite step. Three positions give 0.5, so positions
  // from -0.25 to 1.25 are kept.
  const float g = 1 / (count - 1);
  const auto within = [g](float p) { return p >= -0.5f * g && p <= 1 + 0.5f * g; };
  // A start below the view is walked through without being kept. The cap counts kept positions,
  // not steps, so the loop relies on the step being large enough to move p: this walk suits
  // defaults near the view.
  for (float p = p0 + g; p <= 1 + 0.5f * g && positions.size() < 100000; p = p + g)
    if (within(p))
      positions.push_back(p);
  for (float p = p0 - g; p >= -0.5f * g && positions.size() < 100000; p = p - g)
    if (within(p))
      positions.push_back(p);
  return positions;
}

int R(float v)
{
  return static_cast<int>(std::trunc(static_cast<double>(v) + 0.5));
}

// For inputs where the defining walk stays near the view, the bounded walk
// draws the same labels at the same places.
TEST(CGUIRulerGraphics, BoundedWalkDrawsTheLabelsOfTheDefiningWalk)
{
  const int lengths[] = {201, 100};
  const int counts[] = {2, 3, 5, 11, 17, -1};
  const float defaults[] = {0.0f, 0.5f, 1.0f, 0.6f, -0.7f, 1.6f};
  for (int length : lengths)
    for (int count : counts)
      for (float position : defaults)
        for (int margin : {0, 10})
          for (int orientation : {0, 1})
            for (float zoom : {1.0f, 2.5f})
            {
              SCOPED_TRACE(std::to_string(length) + " px, count " + std::to_string(count) + ", default " +
                           std::to_string(position) + ", margin " + std::to_string(margin) + ", orientation " +
                           std::to_string(orientation) + ", zoom " + std::to_string(zoom));
              const bool horizontal = orientation == 0;
              // The length under test is the width or the height depending on the orientation; the
              // other side is fixed. Labels are not centred, so their corners are the anchors.
              SRuler r(horizontal ? length : 40, horizontal ? 20 : length, count, position, false, margin);
              r.ruler.SetOrientation(orientation);
              r.axis.axis.SetZoom(zoom);
              r.axis.axis.SetOffset(0.25f);
              const float visible = r.axis.axis.GetVisiblePositionsCount();
              const std::vector<float> expected =
                FloatWalk(visible == -1.0f ? float(length) : visible, r.axis.axis.GetDefaultPosition(false));
              const std::vector<SLabel> labels = Labels(r.ruler);
              ASSERT_EQ(expected.size(), labels.size());
              const float span = float(length - 2 * margin - 1);
              for (std::size_t i = 0; i < labels.size(); ++i)
              {
                // Takes the margin off again and, for a vertical ruler, counts from the bottom up,
                // so that position 0 is 0 in both orientations and can be compared with the
                // position times the span.
                const int anchor = horizontal ? labels[i].x - margin : length - margin - labels[i].y;
                ASSERT_EQ(R(expected[i] * span), anchor) << i;
                float value = r.axis.axis.PositionToValue(expected[i]);
                // Positions up to half a step beyond the ends are labelled with the nearest end of
                // the range, 0 or 1.
                value = value > 1.0f ? 1.0f : value < 0.0f ? 0.0f : value;
                ASSERT_EQ(Text(value), labels[i].text) << i;
              }
            }
}

TEST(CGUIRulerGraphics, WalksEndAtOnceWhateverTheInputs)
{
  struct SCase
  {
    const char* name;
    int count;
    float defaultValue;
    float zoom;
    std::vector<int> visibleAnchors; // empty: only bounded
  };
  // Stepping by 0.25 from -10^6 would take millions of steps to reach the view. From -10^9 it
  // would not get there at all: floats of that size are 64 apart, so adding 0.25 changes nothing.
  // The ruler has to jump close to the view instead and still hit the same anchors.
  const SCase cases[] = {
    {"default far left", 5, -1.0e6f, 1.0f, {0, 50, 100, 150, 200}},
    {"default beyond float steps", 5, -1.0e9f, 1.0f, {0, 50, 100, 150, 200}},
    {"default far right", 5, 3.0e9f, 1.0f, {200, 150, 100, 50, 0}},
    {"zoom 10^6, default far outside", 5, -1.0e6f, 1.0e6f, {}},
    {"a count beyond the pixels", 2147483647, 0.0f, 1.0f, {}},
  };
  const int width = 201;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SRuler r(width, 20, c.count, 0.0f, false);
    r.axis.info.SetDefault(c.defaultValue);
    r.axis.axis.SetPositionsCount(c.count);
    r.axis.axis.SetZoom(c.zoom);
    const std::vector<SLabel> labels = Labels(r.ruler);
    // The bound follows the pixels, not the positions: 2 * 205 + 1 = 411 labels for a width of
    // 201, even with 2147483647 positions.
    EXPECT_LE(labels.size(), 2u * (width + 4) + 1);
    if (!c.visibleAnchors.empty())
    {
      std::vector<int> visible;
      // Drops labels off the ruler, such as that of the distant default, and keeps the drawing
      // order: upwards from a default on the left, downwards from one on the right.
      for (int anchor : Anchors(labels, true, false))
        if (anchor >= 0 && anchor < width)
          visible.push_back(anchor);
      EXPECT_EQ(c.visibleAnchors, visible);
    }
  }
}

TEST(CGUIRuler, TakesNoClicksAndFollowsTheInfoItIsBoundTo)
{
  Objects::CParamInfo placeholder;
  SUnitAxis axis(3, 0.0f);
  CGUIRuler widget(placeholder);
  EXPECT_FALSE(widget.IsHitTestEnabled());
  // The widget starts on the placeholder and is bound to another info afterwards; the labels below
  // must come from the new one. Three positions on 201 pixels lie 100 apart.
  widget.GetAxis().SetParamInfo(axis.info);
  widget.GetAxis().SetPositionsCount(3);
  widget.GetGraphics()->SetSize(C2DSize(201, 20));
  widget.GetGraphics()->SetTextCentered(false);
  EXPECT_EQ((std::vector<int>{0, 100, 200}), Anchors(Labels(*widget.GetGraphics()), true, false));
}

TEST(CGUICurveRulers, WriteTheirAxisOfTheCurveAlongTheirOwnOrientation)
{
  Tessel::Testing::SCurveGraph graph(10, 10, [](float x) { return x; });
  // Gives the x axis another maximum than the y axis, so that the last label tells which of the
  // two a ruler has read.
  graph.curve.GetInfo().GetXInfo().SetMax(2.0f);
  CGUIXCurveRuler xRuler(graph.curve);
  CGUIYCurveRuler yRuler(graph.curve);
  struct SCase
  {
    const char* name;
    GUI::CLightWidget& widget;
    CGUIRulerGraphics& ruler;
    Controls::CParamViewerConfig& axis;
    int orientation;
    const char* last;
  };
  const SCase cases[] = {
    {"x", xRuler, *xRuler.GetGraphics(), xRuler.GetViewer().GetXConfigMutable(), 0, "2.0000"},
    {"y", yRuler, *yRuler.GetGraphics(), yRuler.GetViewer().GetYConfigMutable(), 1, "1.0000"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.widget.IsHitTestEnabled());
    EXPECT_EQ(c.orientation, c.ruler.GetOrientation());
    c.ruler.GetLabelConverter().SetTemplate("{value}");
    c.ruler.GetLabelConverter().SetFormat("%.4f");
    // A square, so the same size serves the horizontal and the vertical ruler.
    c.ruler.SetSize(C2DSize(120, 120));
    c.axis.SetPositionsCount(3);
    const std::vector<SLabel> labels = Labels(c.ruler);
    ASSERT_EQ(3u, labels.size());
    EXPECT_EQ(c.last, labels[2].text);
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
