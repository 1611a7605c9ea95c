/*
 * Checks how the graph elements of a skin (CURVE_GRAPH, GRID, RULER and COLOR_SCALE) turn their
 * markup into widgets. A test registers the curves or parameters it needs with the skin's model,
 * parses markup that refers to them by id, then looks at the widgets made: their size, their
 * binding and what their drawers paint on a recording surface or a pixel target. Other tests look
 * at the parameters that an element with an id publishes back into the model. The model is given
 * plain pointers to objects the tests own, so the skin has to be cleared before those objects are
 * destroyed.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "foundation/Containers/TIConstValueIterator.h"
#include "tests/Tessel/SkinEngine/UI/CGraphHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "tests/widgets/CRecordingSurface.h"
#include "widgets/CGUIColorScaleViewer.h"
#include "widgets/CGUICurveViewer.h"
#include "widgets/CGUIGrid.h"
#include "widgets/CGUIRuler.h"

namespace Tessel::SkinEngine {
namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::CCaptureParam;
using Tessel::Testing::CRecordingSurface;
using Testing::Hex;
using Testing::FirstAnchor;
using Testing::Lines;
using Testing::Messages;
using Strings = std::vector<std::string>;

// Skin text parsed into a light host whose root container lays it out, as
// a skin window gives it; the widgets it makes are the host's children.
class CSkinUIGraphElementsTest : public ::testing::Test, protected Testing::CGraphHandlerRig
{
protected:
  // Sets the ranges that the expected values rest on: xParam and yParam reach up to 4, and unit up
  // to 1, so a ruler with three positions on unit is labelled 0, 0.5 and 1.
  CSkinUIGraphElementsTest()
  {
    for (CCaptureParam* param : {&xParam, &yParam})
    {
      param->GetParamInfo().SetType(1);
      param->GetParamInfo().SetMax(4.0f);
    }
    unit.GetParamInfo().SetMax(1.0f);
  }
  // The skin lets go of the parameters before they go.
  ~CSkinUIGraphElementsTest() override { rig.skin.Clear(); }

  // Flags 3: the parameter with its info.
  void Add(const char* name, CCaptureParam& param)
  {
    // The model gets the address, so the parameter must live until the skin is cleared. Markup
    // then reaches its info under the name with ".info" added: "px" becomes "px.info". A failed
    // ASSERT here returns from Add only, and the calling test runs on.
    ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam(name, &param, 3, 0));
  }

  CCaptureParam xParam;
  CCaptureParam yParam;
  CCaptureParam unit;
  // One parameter for each case of the refused publication test, each holding a name that an
  // element will want.
  CCaptureParam taken[4];
};

TEST_F(CSkinUIGraphElementsTest, ACurveGraphsDrawingAttributesAreReadExactly)
{
  struct SCase
  {
    const char* cell;
    const char* attributes;
    const char* line;  // "colour pen"
    bool bars;
    bool antiAlias;
    float sampleRate;
  };
  // Keywords count only in their exact spelling: "Dot", "Bargraph", "no" and "FALSE" leave pen 0,
  // a line and anti-aliasing on. A colour without '#', such as "red", is passed over as if absent,
  // so the cell's ff0000 is used.
  const SCase cases[] = {
    {"", R"(color="#102030")", "102030 0", false, true, 1.0f},
    // The colour the element inherits, or its own text colour.
    {R"(text_color="#FF0000")", "", "ff0000 0", false, true, 1.0f},
    {R"(text_color="#FF0000")", R"(text_color="#00FF00")", "00ff00 0", false, true, 1.0f},
    {R"(text_color="#FF0000")", R"(color="red")", "ff0000 0", false, true, 1.0f},
    {"", R"(color="#102030" pen_style="dash_dot" graph_style="bargraph" anti_alias="false" sample_rate="4")",
     "102030 3", true, false, 4.0f},
    {"", R"(color="#102030" pen_style="Dot" graph_style="Bargraph" anti_alias="no" sample_rate="x")", "102030 0",
     false, true, 1.0f},
    {"", R"(color="#102030" anti_alias="FALSE" sample_rate="0.5")", "102030 0", false, true, 0.5f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.cell) + " " + c.attributes);
    // The second argument holds the attributes of the surrounding cell, which is where an
    // inherited text colour comes from.
    ASSERT_TRUE(Build(std::string("<CURVE_GRAPH ") + c.attributes + R"( width="40" height="20"/>)", c.cell));
    auto* graph = Last<CGUICurveViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), Core::C2DSize(40, 20));
    EXPECT_EQ(graph->GetGraphics()->GetAntiAlias(), c.antiAlias);
    EXPECT_EQ(graph->GetGraphics()->GetSampleRate(), c.sampleRate);
    EXPECT_FALSE(graph->IsHitTestEnabled());

    CRecordingSurface surface(40, 20, false);
    graph->GetGraphics()->Draw(surface, nullptr);
    std::string color;
    std::string pen;
    bool polyline = false;
    // Only the first colour and the first pen are kept, since one pair is what the table names.
    // For the line style a single polyline call anywhere in the drawing is enough.
    for (const CRecordingSurface::SCall& call : surface.calls)
    {
      if (call.kind == "color" && color.empty())
        color = Hex(call.arg);
      if (call.kind == "pen" && pen.empty())
        pen = std::to_string(call.arg);
      polyline |= call.kind.find("polyline") != std::string::npos;
    }
    EXPECT_EQ(color + " " + pen, c.line);
    EXPECT_EQ(!polyline, c.bars) << "bars are drawn column by column, a line in one go";
  }
}

TEST_F(CSkinUIGraphElementsTest, ACurveGraphIsBoundReadOnlyAndSizedByTheLayoutWhereNotGiven)
{
  struct SCase
  {
    const char* attributes;
    Core::C2DSize size;
    bool bound;
  };
  // An automatic axis takes the extent the layout gives an empty widget in
  // a plain cell, 0.
  const SCase cases[] = {
    {R"(curve_id="c" width="50" height="30")", {50, 30}, true},
    {R"(width="50")", {50, 0}, false},
    {R"(height="30" curve_id="none")", {0, 30}, false},
    {R"(width="-5" height="99999999999")", {0, INT_MAX}, false},
  };
  DataModel::Objects::CCaptureCurve curve;
  ASSERT_TRUE(rig.skin.GetModel().AddCurve("c", &curve, 1, 0));
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    rig.Parse(R"(<CELL width="400" height="300"><CURVE_GRAPH )" + std::string(c.attributes) + "/></CELL>");
    rig.handler.BuildWidgets();
    // The layout has to run before the sizes are read, because an axis without a value gets its
    // extent only there.
    root.Layout(Core::C2DRectangle(0, 0, 400, 300));
    auto* graph = Last<CGUICurveViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), c.size);
    EXPECT_EQ(graph->GetGraphics()->GetSize(), c.size);
    // Compares addresses, so the viewer must refer to the registered curve itself; an equal copy
    // would fail.
    EXPECT_EQ(&graph->GetViewer().GetCurve(),
              c.bound ? static_cast<IConstCurveObject*>(&curve) : &rig.skin.GetModel().GetNotFoundCurve());
    // The element must not stay open as a container, or whatever follows it would land inside the
    // graph.
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
  // The curve is local to this test and is gone before the fixture's destructor runs, so the skin
  // has to drop it here.
  rig.skin.Clear();
}

TEST_F(CSkinUIGraphElementsTest, AGridDrawsTheAxesItIsBoundToInItsColoursAndPens)
{
  Add("px", xParam);
  Add("py", yParam);
  struct SCase
  {
    const char* attributes;
    std::set<std::string> lines;
    bool warned;
  };
  // The element's own text colour is 123456. The origin lines are at each
  // axis' default, 0.
  const SCase cases[] = {
    {R"(x_param_info_id="px.info" y_param_info_id="py.info" origin_color="#0000FF" origin_pen_style="dot"
        color="#00FF00" pen_style="dash" subdiv_color="#FF0000" subdiv_pen_style="dash_dot_dot" x_subdiv_count="1")",
     {"V 0000ff 2", "V 00ff00 1", "V ff0000 4", "H 0000ff 2", "H 00ff00 1"}, false},
    // Subdivisions in the main colour unless told.
    {R"(y_param_info_id="py.info" color="#00FF00" y_subdiv_count="1" subdiv_pen_style="dot")",
     {"H 123456 0", "H 00ff00 0", "H 00ff00 2"}, false},
    {R"(x_param_info_id="px.info")", {"V 123456 0"}, false},
    {R"(x_subdiv_count="3" y_subdiv_count="3")", {}, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    // Warnings are compared as a whole list, so those of the previous case must be gone.
    rig.log.Clear();
    ASSERT_TRUE(Build(std::string(R"(<GRID text_color="#123456" width="101" height="101" )") + c.attributes + "/>"));
    auto* grid = Last<CGUIGrid>();
    ASSERT_NE(grid, nullptr);
    // The lines are compared as a set: several lines of the same direction, colour and pen count
    // once, and neither their number nor their place is checked here.
    EXPECT_EQ(Lines(*grid->GetGraphics()), c.lines);
    EXPECT_EQ(Warnings(), c.warned ? Strings{"W: GRID, not connected to any parameter information (x or y)"}
                                   : Strings{});
    EXPECT_FALSE(grid->IsHitTestEnabled());
  }
}

TEST_F(CSkinUIGraphElementsTest, AGridAxisTakesTheViewerAttributesOfItsPrefixOnlyWhenBound)
{
  Add("px", xParam);
  ASSERT_TRUE(Build(R"(<GRID x_param_info_id="px.info" x_positions_count="3" y_positions_count="7"/>)"));
  auto* grid = Last<CGUIGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(&grid->GetXAxis().GetInfo(), &xParam.GetInfo());
  EXPECT_EQ(grid->GetXAxis().GetEffectivePositionsCount(), 3);
  // Without y_param_info_id the y axis stays on the info of the model's not-found parameter, and
  // y_positions_count="7" is not read. The test for a count other than 7 avoids fixing what the
  // default is.
  EXPECT_EQ(&grid->GetYAxis().GetInfo(), &rig.skin.GetModel().GetNotFoundParam().GetInfo());
  EXPECT_NE(grid->GetYAxis().GetEffectivePositionsCount(), 7);
}

TEST_F(CSkinUIGraphElementsTest, ARulerTakesTheMarginAndCentringOfItsOwnOrientation)
{
  Add("unit", unit);
  struct SCase
  {
    const char* attributes;
    bool vertical;
    int margin;
    bool centred;
  };
  // h_margin and text_h_align serve a horizontal ruler, v_margin and text_v_align a vertical one,
  // and the margin of the right orientation beats the plain one. With margin="4" h_margin="10" a
  // horizontal ruler gets 10, but a vertical one keeps 4. "Vertical" with a capital is no keyword,
  // so that ruler is horizontal and its v_margin="10" has no effect.
  const SCase cases[] = {
    {R"(margin="4" v_margin="10")", false, 4, false},
    {R"(margin="4" h_margin="10")", false, 10, false},
    {R"(orientation="vertical" margin="4" h_margin="10")", true, 4, false},
    {R"(orientation="vertical" margin="4" v_margin="10" text_h_align="center")", true, 10, false},
    {R"(orientation="vertical" text_v_align="center")", true, 0, true},
    {R"(text_h_align="center" text_v_align="top")", false, 0, true},
    {R"(text_h_align="Center")", false, 0, false},
    {R"(orientation="Vertical" v_margin="10")", false, 0, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string(R"(<RULER param_info_id="unit.info" positions_count="2" width="101" height="101" )") +
                      c.attributes + "/>"));
    auto* ruler = Last<CGUIRuler>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->GetGraphics()->GetOrientation(), c.vertical ? 1 : 0);
    // Position 1 is at margin + 1 from the top of a vertical ruler,
    // position 0 at margin from the left of a horizontal one.
    EXPECT_EQ(FirstAnchor(*ruler->GetGraphics(), c.vertical, c.centred), c.margin + (c.vertical ? 1 : 0));
    EXPECT_FALSE(ruler->IsHitTestEnabled());
  }
}

TEST_F(CSkinUIGraphElementsTest, ARulerIsOneLabelHighInTheElementsFontUnlessGivenAHeight)
{
  Add("unit", unit);
  ASSERT_TRUE(Build(R"(<RULER param_info_id="unit.info" width="400"/>
                       <RULER param_info_id="unit.info" width="400" font_size="40"/>
                       <RULER param_info_id="unit.info" width="60" height="7"/>)"));
  std::vector<CGUIRuler*> rulers;
  std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
  for (children->First(); !children->IsDone(); children->Next())
    rulers.push_back(dynamic_cast<CGUIRuler*>(&children->Current()));
  ASSERT_EQ(rulers.size(), 3u);
  // A null here means the child was not a CGUIRuler; stopping now keeps the lines below from
  // following it.
  ASSERT_TRUE(rulers[0] && rulers[1] && rulers[2]);

  // Each label is as high as its ruler.
  const auto labelHeight = [](CGUIRuler& ruler) {
    const Core::C2DSize size = ruler.GetSize();
    // The surface is at least 1 high even if the ruler came out with height 0, so the comparison
    // below can report the wrong size.
    CRecordingSurface surface(size.width, std::max(size.height, 1), false);
    ruler.GetGraphics()->Draw(surface, nullptr);
    const std::vector<CRecordingSurface::SCall> texts = surface.Texts();
    // With no label drawn the result is -1, which no expected size matches, so an empty ruler
    // can't pass by accident.
    return texts.empty() ? -1 : int(texts.front().points[1].y);
  };
  EXPECT_GT(rulers[0]->GetSize().height, 0);
  EXPECT_EQ(rulers[0]->GetSize(), Core::C2DSize(400, labelHeight(*rulers[0])));
  EXPECT_EQ(rulers[1]->GetSize(), Core::C2DSize(400, labelHeight(*rulers[1])));
  // Label heights depend on the font in use, so only the ratio is checked: size 40 must give more
  // than one and a half times the height of the inherited font.
  EXPECT_GT(rulers[1]->GetSize().height, rulers[0]->GetSize().height * 3 / 2);
  EXPECT_EQ(rulers[2]->GetSize(), Core::C2DSize(60, 7));
}

TEST_F(CSkinUIGraphElementsTest, ARulersLabelsTakeTheElementsValueFormat)
{
  Add("unit", unit);
  ASSERT_TRUE(Build(
    R"(<RULER param_info_id="unit.info" width="400" positions_count="3" value_format=".2" content="[{value}]"/>)"));
  auto* ruler = Last<CGUIRuler>();
  ASSERT_NE(ruler, nullptr);
  CRecordingSurface surface(400, ruler->GetSize().height, false);
  ruler->GetGraphics()->Draw(surface, nullptr);
  std::set<std::string> texts;
  for (const CRecordingSurface::SCall& call : surface.Texts())
    texts.insert(call.text);
  // Three positions over unit's range of 0 to 1 give 0, 0.5 and 1; ".2" writes two decimals and
  // the content pattern puts the brackets around them.
  EXPECT_EQ(texts, (std::set<std::string>{"[0.00]", "[0.50]", "[1.00]"}));

  // A format refused is the reader's to report; the ruler stands.
  rig.log.Clear();
  EXPECT_TRUE(Build(R"(<RULER value_format="x"/>)"));
  EXPECT_EQ(Warnings(), (Strings{"W: RULER, 'x' : Invalid value format. Using default."}));
}

TEST_F(CSkinUIGraphElementsTest, AColorScaleRunsFromBlackToWhiteUnlessTold)
{
  struct SCase
  {
    const char* attributes;
    std::uint32_t low;
    std::uint32_t high;
    bool vertical;
  };
  Add("unit", unit);
  // A colour without '#' and an orientation in capitals are both ignored, so the third case must
  // look like the first.
  const SCase cases[] = {
    {"", 0x000000, 0xFFFFFF, false},
    {R"(low_color="#FF0000" high_color="#0000FF" orientation="vertical")", 0xFF0000, 0x0000FF, true},
    {R"(low_color="FF0000" orientation="VERTICAL")", 0x000000, 0xFFFFFF, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(Build(std::string(R"(<COLOR_SCALE param_info_id="unit.info" positions_count="2" width="40" )") +
                      R"(height="40" )" + c.attributes + "/>"));
    auto* scale = Last<CGUIColorScaleViewer>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetGraphics()->GetOrientation(), c.vertical ? 1 : 0);
    EXPECT_FALSE(scale->IsHitTestEnabled());
    Tessel::Testing::CTarget target(40, 40);
    scale->GetGraphics()->Draw(*target.surface, nullptr);
    // Low at the left, or at the bottom.
    EXPECT_EQ(target.At(0, 39) & 0xFFFFFF, c.low);
    EXPECT_EQ(target.At(39, 0) & 0xFFFFFF, c.high);
  }
}

TEST_F(CSkinUIGraphElementsTest, GraphsPublishTheirExtraPixelsAndTheCurveGraphItsAntiAliasSwitch)
{
  Refer("*");
  Add("unit", unit);
  ASSERT_TRUE(Build(R"(<CURVE_GRAPH id="g" x_zoom="3" width="50" height="20"/>
                       <GRID id="grid" y_param_info_id="unit.info" y_zoom="2" width="50" height="20"/>)"));
  CSkinModel& model = rig.skin.GetModel();
  struct SCase
  {
    const char* name;
    float value;
    int type;
  };
  // Published before the drawers take their size: the default is the
  // count at creation, 0.
  const SCase cases[] = {
    {"g.x_extra_pixels", 100.0f, 1}, {"g.y_extra_pixels", 0.0f, 1},    {"g.anti_alias", 1.0f, 0},
    {"grid.x_extra_pixels", 0.0f, 1}, {"grid.y_extra_pixels", 20.0f, 1},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    IConstParamObject* param = FindObjectById<IConstParamObject>(model.GetObjects(), c.name, false);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetValue(), c.value);
    EXPECT_EQ(param->GetInfo().GetType(), c.type);
    EXPECT_EQ(param->GetInfo().GetDefault(), c.type == 0 ? 1.0f : 0.0f);
  }
  EXPECT_EQ(FindObjectById<IConstParamObject>(model.GetObjects(), "grid.anti_alias", false), nullptr);

  // The switch writes through to the drawer.
  auto* antiAlias = FindObjectById<IParamObject>(model.GetObjects(), "g.anti_alias", false);
  ASSERT_NE(antiAlias, nullptr);
  antiAlias->SetValue(0.0f);
  std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
  children->First();
  auto* graph = dynamic_cast<CGUICurveViewer*>(&children->Current());
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(graph->GetGraphics()->GetAntiAlias());
}

TEST_F(CSkinUIGraphElementsTest, AGraphWithoutIdPublishesNothing)
{
  Refer("*");
  const std::set<std::string> before = Identifiers();
  // An empty id counts as no id. All five widgets must still be made, so the unchanged identifiers
  // are not just the result of a failed build.
  ASSERT_TRUE(Build(R"(<CURVE_GRAPH/><CURVE_GRAPH id=""/><GRID/><RULER/><COLOR_SCALE/>)"));
  EXPECT_EQ(Identifiers(), before);
  EXPECT_EQ(CountWidgets(), 5);
}

TEST_F(CSkinUIGraphElementsTest, ARefusedPublicationFailsTheElementAndKeepsItsWidget)
{
  Refer("*");
  struct SCase
  {
    const char* element;
    const char* property;
  };
  const SCase cases[] = {
    {"CURVE_GRAPH", "x_extra_pixels"},
    {"CURVE_GRAPH", "anti_alias"},
    {"GRID", "y_extra_pixels"},
    {"RULER", "zoom"},
  };
  // The loop takes one element of taken for each case, so a longer table needs a larger array.
  ASSERT_LE(std::size(cases), std::size(taken));
  for (const SCase& c : cases)
  {
    const std::string id = "k" + std::to_string(&c - cases);
    SCOPED_TRACE(std::string(c.element) + " " + c.property);
    // Occupies the name first, for example "k0.x_extra_pixels", so the element with id "k0" finds
    // it in use when it publishes its own. A new id for each case keeps earlier ones from
    // interfering.
    Add((id + "." + c.property).c_str(), taken[&c - cases]);
    const int before = CountWidgets();
    EXPECT_FALSE(rig.Parse("<" + std::string(c.element) + " id=\"" + id + "\"/>"));
    // The parse fails, yet the widget has already been added and stays, and the handler is back at
    // the root container.
    EXPECT_EQ(CountWidgets(), before + 1);
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
}

TEST_F(CSkinUIGraphElementsTest, HostileSizesZoomsAndRangesDrawWithinBoundsOrNothing)
{
  // Minimum and maximum are both 3, so the range has no extent and scaling by it would divide by
  // zero.
  CCaptureParam flat;
  flat.GetParamInfo().SetMin(3.0f);
  flat.GetParamInfo().SetMax(3.0f);
  Add("flat", flat);
  ASSERT_TRUE(Build(R"(<CURVE_GRAPH width="0" height="20"/>
                       <CURVE_GRAPH width="30000" height="20" x_zoom="nan" y_offset="1e30"/>
                       <CURVE_GRAPH width="40" height="20" x_zoom="1e38" x_offset="nan" sample_rate="1e30"/>
                       <GRID x_param_info_id="flat.info" y_param_info_id="flat.info" x_zoom="inf"
                             width="40" height="20"/>
                       <RULER param_info_id="flat.info" width="40"/>
                       <RULER param_info_id="flat.info" orientation="vertical" zoom="1e30" width="40" height="40"/>
                       <COLOR_SCALE param_info_id="flat.info" width="40" height="4"/>)"));
  std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
  int drawn = 0;
  for (children->First(); !children->IsDone(); children->Next())
  {
    Graphics::I2DGraphics* drawer = children->Current().GetGraphics();
    ASSERT_NE(drawer, nullptr);
    const Core::C2DSize size = drawer->GetSize();
    // Drawers may have a size of 0, as the first graph does, but the surface is kept at least 1 by
    // 1.
    CRecordingSurface surface(std::max(size.width, 1), std::max(size.height, 1));
    drawer->Draw(surface, nullptr);
    // Every point drawn is a number; the drawing is bounded.
    for (const CRecordingSurface::SCall& call : surface.calls)
      for (const CRecordingSurface::SPoint& point : call.points)
        ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << call.kind;
    // The limit applies to each widget and is scaled to the widest one, 30000 pixels: 64 calls for
    // each column. It catches loops whose length follows the zoom or the sample rate.
    EXPECT_LE(surface.calls.size(), 64u * 30000u);
    ++drawn;
  }
  // Shows that each of the seven elements produced a widget and that the loop did not pass over an
  // empty list.
  EXPECT_EQ(drawn, 7);
  // flat is a local variable, so the skin must let go of it before the test returns.
  rig.skin.Clear();
}

} // namespace
} // namespace Tessel::SkinEngine
