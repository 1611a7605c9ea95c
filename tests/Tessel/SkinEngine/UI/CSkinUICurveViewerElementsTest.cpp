/*
 * Checks how skin elements become curve and surface viewers: attributes are read, ids are bound to
 * model objects, and properties are published as parameters. The fixture puts a curve and a
 * surface into the skin's model; each test then parses a piece of skin text and looks at the
 * resulting widgets, their drawers, their viewers' configurations, the published objects or the
 * log. A viewer whose id attribute is left out stays on the model's not-found placeholder. The
 * model works on the test's own objects, so the skin has to be cleared before they are destroyed.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "math/CConstantBinaryFunction.h"
#include "tests/Tessel/SkinEngine/UI/CGraphHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/CRecordingSurface.h"
#include "widgets/CGUICurveGridViewer.h"
#include "widgets/CGUISurfaceColorMap.h"
#include "widgets/CGUIXCurveRuler.h"
#include "widgets/CGUIYCurveRuler.h"
#include "widgets/CXYCurvesViewer.h"

namespace Tessel::SkinEngine {
namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureSurface;
using Tessel::Testing::CRecordingSurface;
using Testing::FirstAnchor;
using Testing::Lines;
using Testing::Messages;
using Strings = std::vector<std::string>;

// Each shape as its kind, point count, colour and pen ("polyline 16
// ff0000 0").
Strings Shapes(Graphics::I2DGraphics& drawer)
{
  Strings shapes;
  // A list, not a set, so an extra or a repeated shape fails the comparison as well. The pen is
  // the numeric style: 0 where none is given, 1 for "dash".
  for (const Testing::SDrawnShape& shape : Testing::DrawnShapes(drawer))
    shapes.push_back(shape.call.kind + " " + std::to_string(shape.call.points.size()) + " " + shape.color + " " +
                     std::to_string(shape.pen));
  return shapes;
}

// Skin text parsed into a light host whose root container lays it out, as
// a skin window gives it. The model holds a curve "c" and a surface "s",
// each axis from 0 to 1, the curve's of two whole positions.
class CSkinUICurveViewerElementsTest : public ::testing::Test, protected Testing::CGraphHandlerRig
{
protected:
  CSkinUICurveViewerElementsTest()
  {
    // Type 1 with a maximum of 1 leaves two positions, 0 and 1. The later expectations rest on
    // this: a scale has two labels, and a grid has its origin line and one main line per axis.
    for (DataModel::Objects::CParamInfo* axis : {&curve.GetInfo().GetXInfo(), &curve.GetInfo().GetYInfo()})
    {
      axis->SetType(1);
      axis->SetMax(1.0f);
    }
    for (DataModel::Objects::CParamInfo* axis :
         {&surface.GetInfo().GetXInfo(), &surface.GetInfo().GetYInfo(), &surface.GetInfo().GetZInfo()})
      axis->SetMax(1.0f);
    // The model is given addresses, not copies to look after, and the tests compare bound curves
    // and surfaces with these same addresses. EXPECT is used because a constructor cannot contain
    // the returning ASSERT macros.
    EXPECT_TRUE(rig.skin.GetModel().AddCurve("c", &curve, 1, 0));
    EXPECT_TRUE(rig.skin.GetModel().AddConstSurface("s", &surface, 1, 0));
  }
  // The skin lets go of the model's objects before they go.
  ~CSkinUICurveViewerElementsTest() override { rig.skin.Clear(); }

  template <typename X>
  X* Find(const char* id)
  {
    // Gives null when nothing suitable is found under the id; the checks for properties that must
    // not be published rely on it.
    return FindObjectById<X>(rig.skin.GetModel().GetObjects(), id, false);
  }

  // These members are destroyed before the rig, which sits in a base class. Without the explicit
  // Clear in the destructor, the skin would outlive the objects its model points to.
  CCaptureCurve curve;
  CCaptureSurface surface;
};

TEST_F(CSkinUICurveViewerElementsTest, AnXYCurvesGraphsDrawingAttributesAreReadExactly)
{
  struct SCase
  {
    // Pasted into the element's tag after its size, and also used as the trace text that names a
    // failing case.
    const char* attributes;
    Strings shapes;
    bool antiAlias;
    int count;
  };
  // The element's text colour is 123456. Anti-aliased points are drawn in
  // float coordinates ("f").
  const SCase cases[] = {
    {"", {"fpoints 1024 123456 0"}, true, 1024},
    {R"(color="#FF0000" pen_style="dash" graph_style="curve" anti_alias="false" positions_count="16")",
     {"polyline 16 ff0000 1"}, false, 16},
    {R"(graph_style="Curve" pen_style="Dash" anti_alias="FALSE" positions_count="2")", {"fpoints 2 123456 0"}, true, 2},
    {R"(graph_style="dots" anti_alias="no" positions_count="x")", {"fpoints 1024 123456 0"}, true, 1024},
    // Too few points draw nothing; a negative count is none.
    {R"(positions_count="1")", {}, true, 1},
    {R"(positions_count="0")", {}, true, 0},
    {R"(positions_count="-5")", {}, true, 0},
    {R"(positions_count="100000" graph_style="curve")", {"fpolyline 65536 123456 0"}, true, 65536},
  };
  // Keywords are matched with their case: "Curve", "Dash" and "FALSE" leave the defaults, as do
  // unknown words, and a count that is no number leaves 1024. Numeric counts are limited instead
  // of refused: -5 becomes 0 and 100000 becomes 65536, while 1 is kept although it draws nothing.
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    // The text colour comes in through Build's second argument and not on the graph itself, so the
    // cases without "color" show that an inherited text colour is what the graph draws with.
    ASSERT_TRUE(Build(std::string(R"(<XY_CURVES_GRAPH width="40" height="20" )") + c.attributes + "/>",
                      R"(text_color="#123456")"));
    auto* graph = Last<CXYCurvesViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), Core::C2DSize(40, 20));
    EXPECT_EQ(Shapes(*graph->GetGraphics()), c.shapes);
    EXPECT_EQ(graph->GetGraphics()->GetAntiAlias(), c.antiAlias);
    // Checked apart from the shapes, because counts of 0 and 1 both draw nothing and could not be
    // told apart there.
    EXPECT_EQ(graph->GetGraphics()->GetPositionsCount(), c.count);
    EXPECT_FALSE(graph->IsHitTestEnabled());
  }
}

TEST_F(CSkinUICurveViewerElementsTest, AnXYCurvesGraphBindsEachCurveAndConfiguresEachViewerByItsPrefix)
{
  CCaptureCurve other;
  ASSERT_TRUE(rig.skin.GetModel().AddCurve("other", &other, 1, 0));
  // The first graph carries prefixed attributes along with unprefixed zooms of 7. Were a 7 to turn
  // up in a viewer, the prefix would have been ignored.
  ASSERT_TRUE(Build(R"(<XY_CURVES_GRAPH x_curve_id="c" y_curve_id="other" x_curve.y_zoom="2"
                                        y_curve.x_positions_count="5" y_zoom="7" x_zoom="7"/>
                       <XY_CURVES_GRAPH y_curve_id="c"/>)"));
  const std::vector<CXYCurvesViewer*> graphs = Widgets<CXYCurvesViewer>();
  ASSERT_EQ(graphs.size(), 2u);
  // The placeholder is compared by address, so an unbound viewer is recognised by holding this
  // very object.
  IConstCurveObject& notFound = rig.skin.GetModel().GetNotFoundCurve();

  EXPECT_EQ(&graphs[0]->GetXViewer().GetCurve(), &curve);
  EXPECT_EQ(&graphs[0]->GetYViewer().GetCurve(), &other);
  EXPECT_EQ(graphs[0]->GetXViewer().GetYConfig().GetZoom(), 2.0f);
  EXPECT_EQ(graphs[0]->GetYViewer().GetXConfig().GetEffectivePositionsCount(), 5);
  // Unprefixed axis attributes belong to neither viewer.
  EXPECT_EQ(graphs[0]->GetXViewer().GetXConfig().GetZoom(), 1.0f);
  EXPECT_EQ(graphs[0]->GetYViewer().GetXConfig().GetZoom(), 1.0f);
  EXPECT_EQ(graphs[0]->GetYViewer().GetYConfig().GetZoom(), 1.0f);

  // Leaving out one curve's id affects that viewer alone: the other one is still bound.
  EXPECT_EQ(&graphs[1]->GetXViewer().GetCurve(), &notFound);
  EXPECT_EQ(&graphs[1]->GetYViewer().GetCurve(), &curve);
  EXPECT_EQ(graphs[1]->GetSize(), Core::C2DSize(0, 0)) << "no size given: the layout's, 0 in a plain cell";
  // The extra curve is local to this test and dies before the fixture's destructor runs, so the
  // skin has to let go of it here.
  rig.skin.Clear();
}

TEST_F(CSkinUICurveViewerElementsTest, ACurveGridDrawsItsCurvesAxesInItsColoursAndPens)
{
  struct SCase
  {
    const char* attributes;
    // Each entry is a direction, a colour and a pen number. Being a set, it merges lines that look
    // alike: the two subdivisions of y_subdiv_count="2" share one entry with the main line when
    // their colour and pen are the same.
    std::set<std::string> lines;
  };
  // The element's text colour is 123456; each axis has its origin at 0 and
  // a main line at 1.
  const SCase cases[] = {
    {R"(origin_color="#0000FF" origin_pen_style="dot" color="#00FF00" pen_style="dash" subdiv_color="#FF0000"
        subdiv_pen_style="dash_dot_dot" x_subdiv_count="1")",
     {"V 0000ff 2", "V 00ff00 1", "V ff0000 4", "H 0000ff 2", "H 00ff00 1"}},
    // Only "color": the subdivisions take it too, the origin the text colour.
    {R"(color="#00FF00" x_subdiv_count="1" y_subdiv_count="2")", {"V 123456 0", "V 00ff00 0", "H 123456 0", "H 00ff00 0"}},
    {R"(pen_style="DOT" subdiv_pen_style="dot" y_subdiv_count="1")", {"V 123456 0", "H 123456 0", "H 123456 2"}},
  };
  // In the first case the x axis gives three kinds of vertical line: origin (blue, pen 2), main
  // (green, pen 1) and one subdivision (red, pen 4); y has no subdivision and gives two. In the
  // last case "DOT" is not recognised, so origin and main lines both stay at pen 0 and fall
  // together, and the lower-case "dot" shows as pen 2.
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string(R"(<CURVE_GRID curve_id="c" text_color="#123456" width="101" height="101" )") +
                      c.attributes + "/>"));
    auto* grid = Last<CGUICurveGridViewer>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(&grid->GetViewer().GetCurve(), &curve);
    EXPECT_EQ(Lines(*grid->GetGraphics()), c.lines);
    EXPECT_FALSE(grid->IsHitTestEnabled());
  }

  // Unbound, it keeps the placeholder; its axis attributes take no prefix.
  ASSERT_TRUE(Build(R"(<CURVE_GRID x_zoom="3" orientation="vertical"/>)"));
  auto* grid = Last<CGUICurveGridViewer>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(&grid->GetViewer().GetCurve(), &rig.skin.GetModel().GetNotFoundCurve());
  // A grid has a single viewer, so a bare x_zoom reaches it, unlike the XY graph, where the same
  // attribute is ignored without a prefix.
  EXPECT_EQ(grid->GetViewer().GetXConfig().GetZoom(), 3.0f);
  EXPECT_TRUE(grid->GetViewer().IsVertical());
}

TEST_F(CSkinUICurveViewerElementsTest, ACurveScaleTakesTheMarginAndCentringOfItsOwnAxisOnly)
{
  struct SCase
  {
    const char* element;
    const char* attributes;
    int margin;
    bool centred;
  };
  // Each row mixes the attribute of the scale's own axis with ones it has to ignore. The x scale
  // reads h_margin and text_h_align, the y scale v_margin and text_v_align; a plain "margin"
  // counts for neither, and "Center" with a capital is not matched. A margin of 10 puts the first
  // anchor at 10 on the x scale and at 11 on the y scale.
  const SCase cases[] = {
    {"CURVE_XSCALE", R"(h_margin="10" v_margin="20" margin="30")", 10, false},
    {"CURVE_XSCALE", R"(text_h_align="center")", 0, true},
    {"CURVE_XSCALE", R"(v_margin="20" text_v_align="center" text_h_align="Center")", 0, false},
    {"CURVE_YSCALE", R"(v_margin="10" h_margin="20" margin="30")", 10, false},
    {"CURVE_YSCALE", R"(text_v_align="center")", 0, true},
    {"CURVE_YSCALE", R"(h_margin="20" text_h_align="center")", 0, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
    const bool vertical = std::string(c.element) == "CURVE_YSCALE";
    ASSERT_TRUE(Build("<" + std::string(c.element) + R"( curve_id="c" width="101" height="101" )" + c.attributes +
                      "/>"));
    // Fetched through the common base type, so that one loop can serve both elements.
    auto* ruler = Last<CGUICurveAxisRuler>();
    ASSERT_NE(ruler, nullptr);
    // Two booleans that must differ: the ruler is exactly one of the two kinds. The orientation
    // checked next tells which.
    EXPECT_NE(dynamic_cast<CGUIYCurveRuler*>(ruler) != nullptr, dynamic_cast<CGUIXCurveRuler*>(ruler) != nullptr);
    EXPECT_EQ(ruler->GetGraphics()->GetOrientation(), vertical ? 1 : 0);
    EXPECT_EQ(&ruler->GetViewer().GetCurve(), &curve);
    // Position 1 is at margin + 1 from the top of a vertical ruler,
    // position 0 at margin from the left of a horizontal one.
    EXPECT_EQ(FirstAnchor(*ruler->GetGraphics(), vertical, c.centred), c.margin + (vertical ? 1 : 0));
    EXPECT_FALSE(ruler->IsHitTestEnabled());
  }
}

TEST_F(CSkinUICurveViewerElementsTest, ACurveScaleLabelsInItsFontAndFormatWithoutFittingItsHeight)
{
  // One scale for each question: the label's format and surrounding text, the font size, and the
  // size taken when no height is given.
  ASSERT_TRUE(Build(R"(<CURVE_XSCALE curve_id="c" width="300" height="30" value_format=".2" content="[{value}]"/>
                       <CURVE_XSCALE curve_id="c" width="300" height="30" font_size="40"/>
                       <CURVE_XSCALE curve_id="c" width="300"/>)"));
  const std::vector<CGUIXCurveRuler*> scales = Widgets<CGUIXCurveRuler>();
  ASSERT_EQ(scales.size(), 3u);
  const auto texts = [](CGUIXCurveRuler& scale) {
    // As large as the first two scales. Labels are seen by drawing the ruler onto a recording
    // surface and keeping its text calls.
    CRecordingSurface surface(300, 30, false);
    scale.GetGraphics()->Draw(surface, nullptr);
    // The lambda returns by value, so the recorded calls outlive the surface, which ends with the
    // call.
    return surface.Texts();
  };
  std::set<std::string> labels;
  int height = 0;
  for (const CRecordingSurface::SCall& call : texts(*scales[0]))
  {
    labels.insert(call.text);
    // The second point of a text call serves as the label's extent, so its y is the height
    // compared with the large font's below.
    height = int(call.points[1].y);
  }
  EXPECT_EQ(labels, (std::set<std::string>{"[0.00]", "[1.00]"}));
  const std::vector<CRecordingSurface::SCall> large = texts(*scales[1]);
  ASSERT_FALSE(large.empty());
  // The product is taken in whole numbers: a usual height of 15 asks for more than 22. Labels
  // squeezed into the 30 pixels of the scale could fail this, so it shows that the font is not
  // shrunk to fit.
  EXPECT_GT(int(large.front().points[1].y), height * 3 / 2) << "the element's font";
  EXPECT_EQ(scales[2]->GetSize(), Core::C2DSize(300, 0)) << "the height is the layout's, not the labels'";

  // A format refused is the reader's to report; the scale stands.
  rig.log.Clear();
  // A bad format does not fail the parse: one warning is logged, the default format is used and
  // the widget is still created.
  EXPECT_TRUE(Build(R"(<CURVE_YSCALE value_format="x"/>)"));
  EXPECT_EQ(Warnings(), (Strings{"W: CURVE_YSCALE, 'x' : Invalid value format. Using default."}));
  EXPECT_EQ(Widgets<CGUIYCurveRuler>().size(), 1u);
}

TEST_F(CSkinUICurveViewerElementsTest, AColorMapRunsFromBlackToWhiteUnlessTold)
{
  struct SCase
  {
    const char* attributes;
    std::uint32_t low;
    std::uint32_t high;
    bool antiAlias;
    float sampleRate;
  };
  // The last row holds a colour without "#", a capitalised "False" and a rate that is no number.
  // Each of them leaves its default in place instead of failing the element.
  const SCase cases[] = {
    {"", 0x000000, 0xFFFFFF, true, 1.0f},
    {R"(low_color="#FF0000" high_color="#0000FF" anti_alias="false" sample_rate="2")", 0xFF0000, 0x0000FF, false, 2.0f},
    {R"(low_color="FF0000" anti_alias="False" sample_rate="x")", 0x000000, 0xFFFFFF, true, 1.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string(R"(<SURFACE_COLORMAP_2DPLOT surface_id="s" x_positions_count="2" y_positions_count="2" width="40" height="40" )") +
                      c.attributes + "/>"));
    auto* map = Last<CGUISurfaceColorMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(&map->GetViewer().GetSurface(), &surface);
    EXPECT_FALSE(map->IsHitTestEnabled());
    CGUISurfaceColorMapDrawer& drawer = *map->GetGraphics();
    EXPECT_EQ(drawer.GetAntiAlias(), c.antiAlias);
    EXPECT_EQ(drawer.GetSampleRate(), c.sampleRate);
    // Two cells each way, from the strip's top-left corner: z = (x + y) / 2
    // is 0 at the bottom left, 1 at the top right.
    Tessel::Testing::CTarget target(40, 40);
    // Drawing comes before the reads below, which look at the colours it leaves in the strip.
    drawer.Draw(*target.surface, nullptr);
    // The mask drops the top byte and leaves the 24 bits of colour. Strip rows run downwards, so x
    // = 0, y = 1 is the bottom left cell, where both axes are at 0.
    EXPECT_EQ(Tessel::Testing::WordAt(drawer.GetStrip(), 0, 1) & 0xFFFFFF, c.low);
    EXPECT_EQ(Tessel::Testing::WordAt(drawer.GetStrip(), 1, 0) & 0xFFFFFF, c.high);
  }

  // A surface that answers no number shows the low colour.
  surface.SetValue(Math::CConstantBinaryFunction(std::numeric_limits<float>::quiet_NaN()));
  // The low colour is set to red because the default black could not be told from a cell left at
  // zero.
  ASSERT_TRUE(Build(R"(<SURFACE_COLORMAP_2DPLOT surface_id="s" low_color="#FF0000" x_positions_count="2" y_positions_count="2"
                                               width="40" height="40"/>)"));
  auto* map = Last<CGUISurfaceColorMap>();
  ASSERT_NE(map, nullptr);
  Tessel::Testing::CTarget target(40, 40);
  map->GetGraphics()->Draw(*target.surface, nullptr);
  // All four cells are checked, since the value is no number everywhere.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(Tessel::Testing::WordAt(map->GetGraphics()->GetStrip(), x, y) & 0xFFFFFF, 0xFF0000u);

  // Unbound, it keeps the placeholder.
  ASSERT_TRUE(Build(R"(<SURFACE_COLORMAP_2DPLOT x_zoom="2"/>)"));
  map = Last<CGUISurfaceColorMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(&map->GetViewer().GetSurface(), &rig.skin.GetModel().GetNotFoundSurface());
  EXPECT_EQ(map->GetViewer().GetXConfig().GetZoom(), 2.0f);
}

TEST_F(CSkinUICurveViewerElementsTest, TheViewersPublishTheirPropertiesWithTheirInfos)
{
  // Called before Build here and in the next test, the two that look for properties under
  // published names.
  Refer("*");
  ASSERT_TRUE(Build(R"(<XY_CURVES_GRAPH id="g" x_curve.y_zoom="3" y_curve.y_zoom="2" positions_count="10" color="#000000"
                                        width="50" height="20"/>
                       <CURVE_GRID id="grid" curve_id="c" y_zoom="2" width="50" height="20"/>
                       <SURFACE_COLORMAP_2DPLOT id="map" x_zoom="1.5" width="50" height="20"/>
                       <CURVE_XSCALE id="xs"/>)"));
  struct SCase
  {
    const char* name;
    float value;
    int type;
    float max;
    float byDefault;
  };
  // This is 2 to the power 31. The largest signed 32-bit integer, 2147483647, has no exact float
  // and rounds to it.
  constexpr float kPixels = 2147483648.0f;
  // The extra pixels are published before the drawers take their size:
  // their defaults are 0.
  const SCase cases[] = {
    {"g.x_extra_pixels", 100.0f, 1, kPixels, 0.0f},
    {"g.y_extra_pixels", 20.0f, 1, kPixels, 0.0f},
    {"g.anti_alias", 1.0f, 0, 1.0f, 1.0f},
    {"g.graph_style", 0.0f, 1, 1.0f, 0.0f},
    {"g.positions_count", 10.0f, 1, 65536.0f, 10.0f},
    {"grid.x_extra_pixels", 0.0f, 1, kPixels, 0.0f},
    {"grid.y_extra_pixels", 20.0f, 1, kPixels, 0.0f},
    {"map.x_extra_pixels", 25.0f, 1, kPixels, 0.0f},
    {"map.y_extra_pixels", 0.0f, 1, kPixels, 0.0f},
  };
  // The extra pixels are the size times (zoom - 1): for the map 50 * (1.5 - 1) = 25, for the
  // grid's height 20 * (2 - 1) = 20. The XY graph takes both directions from its curves' y zooms,
  // the x curve's for the width: 50 * (3 - 1) = 100. The default of positions_count is the 10
  // given in the skin, not the 1024 used without the attribute.
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    IConstParamObject* param = Find<IConstParamObject>(c.name);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetValue(), c.value);
    EXPECT_EQ(param->GetInfo().GetType(), c.type);
    EXPECT_EQ(param->GetInfo().GetMin(), 0.0f);
    EXPECT_EQ(param->GetInfo().GetMax(), c.max);
    EXPECT_EQ(param->GetInfo().GetDefault(), c.byDefault);
  }
  // The viewer set-ups publish under the same id; the scales publish no
  // extra pixels, the grid and the map no drawing switches.
  EXPECT_NE(Find<IConstParamObject>("g.x_curve.orientation"), nullptr);
  EXPECT_NE(Find<IConstParamObject>("g.y_curve.y_zoom"), nullptr);
  EXPECT_NE(Find<IConstParamObject>("grid.orientation"), nullptr);
  EXPECT_NE(Find<IConstParamObject>("map.z_zoom"), nullptr);
  for (const char* absent : {"xs.x_extra_pixels", "grid.anti_alias", "map.anti_alias", "map.orientation"})
    EXPECT_EQ(Find<IConstParamObject>(absent), nullptr) << absent;

  // The read-write ones write through to the drawer and tell their readers.
  const std::vector<CXYCurvesViewer*> graphs = Widgets<CXYCurvesViewer>();
  ASSERT_EQ(graphs.size(), 1u);
  // Looked up through the writable interface this time; the loop above needed the read-only one.
  IParamObject* style = Find<IParamObject>("g.graph_style");
  IParamObject* count = Find<IParamObject>("g.positions_count");
  IParamObject* antiAlias = Find<IParamObject>("g.anti_alias");
  ASSERT_TRUE(style && count && antiAlias);
  int told = 0;
  Tessel::Testing::CFunctionCommand listener([&told] { ++told; });
  count->GetValueChangedEvent().AddListener(&listener);
  style->SetValue(1.0f);
  count->SetValue(3.0f);
  antiAlias->SetValue(0.0f);
  // The listener lives on this function's stack while the parameter belongs to the skin, so it is
  // taken off before it goes away.
  count->GetValueChangedEvent().RemoveListener(&listener);
  // One write to the count tells once; changes of style and anti-aliasing do not reach its
  // listeners.
  EXPECT_EQ(told, 1);
  // All three writes show in one drawing: style 1 turns points into a polyline, anti-aliasing off
  // drops the "f", and three points are drawn.
  EXPECT_EQ(Shapes(*graphs[0]->GetGraphics()), (Strings{"polyline 3 000000 0"}));
}

TEST_F(CSkinUICurveViewerElementsTest, PublicationsAreTriedInOrderAndARefusalFailsTheElementButKeepsItsWidget)
{
  Refer("*");
  // The order matters: it is the order in which each element tries its publications, and the last
  // check compares the refusals with it.
  const char* names[] = {"g.x_extra_pixels", "g.y_extra_pixels", "g.anti_alias", "g.graph_style", "g.positions_count",
                         "grid.x_extra_pixels", "grid.y_extra_pixels", "map.x_extra_pixels", "map.y_extra_pixels"};
  // Occupies every name beforehand, so that each publication meets an object that already exists.
  CCaptureParam taken[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i)
    ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam(names[i], &taken[i], 1, 0));
  rig.log.Clear();
  for (const char* element : {R"(<XY_CURVES_GRAPH id="g"/>)", R"(<CURVE_GRID id="grid"/>)",
                              R"(<SURFACE_COLORMAP_2DPLOT id="map"/>)"})
  {
    SCOPED_TRACE(element);
    EXPECT_FALSE(rig.Parse(element));
    // Back at the root, a refused element has left nothing on the container stack that the next
    // element would land in.
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
  EXPECT_EQ(CountWidgets(), 3);
  Strings refused;
  // Takes the text between a message's first and last quote: with quotes at 3 and 10, six
  // characters starting at 4.
  for (const std::string& message : Messages(rig.log))
    if (message.find("already exists") != std::string::npos)
      refused.push_back(message.substr(message.find('\'') + 1, message.rfind('\'') - message.find('\'') - 1));
  // All nine names appear, so a refused publication does not keep an element from trying its
  // remaining ones.
  EXPECT_EQ(refused, Strings(std::begin(names), std::end(names)));
}

} // namespace
} // namespace Tessel::SkinEngine
