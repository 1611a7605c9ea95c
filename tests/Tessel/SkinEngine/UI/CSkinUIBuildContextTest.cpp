/*
 * Runs each element family of the skin UI by itself, to show that it needs only a build context
 * and not the other families. BuildAlone binds one family's elements to a parser, reads a short
 * skin with them, links the model, and sums up the outcome as an SBuilt. The test has one row for
 * each family, pairing such a result with the expected counts and messages. The builds run while
 * the table is being filled, so they are over before the first row is checked.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/UI/CSkinUI3DElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIButtonElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICurveViewerElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIGraphElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIKnobElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIMeterAndPadElements.h"
#include "Tessel/SkinEngine/UI/CSkinUITextElements.h"
#include "Tessel/SkinEngine/UI/CSkinUITooltipElements.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "tests/Tessel/SkinEngine/UI/CBuildContextRig.h"

namespace Tessel::SkinEngine {
namespace {

// An element as the element table gives it to the parser, with its family's
// open member; its end is a close handler of the context or of the family.
template <typename Family>
struct TElement
{
  // The tag, as it is written in the skin text.
  const char* name;
  bool (Family::*open)(const Containers::IConstNamedAttributes&);
  // Null for an element that needs nothing done at its end, such as a tool tip, and for one that
  // is closed by its own family.
  bool (CSkinUIBuildContext::*close)();
  // Decides the binding when it is set: BuildAlone then ignores close. It comes last with a null
  // default so that the tables of most families can leave it out.
  bool (Family::*ownClose)() = nullptr;
};

// What a family made of a skin, built alone on a context of its own.
struct SBuilt
{
  // Whether the whole skin was read without a failed element. One failure makes it false even if
  // the rest was built.
  bool parsed = false;
  bool linked = false;
  // Every message but the information.
  std::vector<std::string> problems;
  // Cells the elements added to the root container, light widgets put in
  // the host, openings queued (the native widgets', the tool tips').
  int cells = 0;
  // Direct children of the host only: an image within an IMAGE_GROUP_BOX is not counted, the box
  // is.
  int lightWidgets = 0;
  // Openings are counted as they wait in the queue; BuildAlone does not run them.
  int openings = 0;
  // The context is back where the skin started.
  bool unwound = false;
};

// The model objects the elements name: "p" for the parameters ("p.info"
// for their infos), "s" for the strings, "c" for the curves, "f" for the
// surface.
const char* const kFamilyModel =
  R"(<PARAM id="p"/><STRING id="s"/><CURVE id="c"/><FORMULA_SURFACE id="f" formula="x+y"/>)";

// Family made over a rig's context, with nothing but its own elements and
// the model's given to the parser, reads the skin's elements; then the
// model's link phase resolves their bindings.
template <typename Family>
SBuilt BuildAlone(const std::vector<TElement<Family>>& elements, const std::string& content)
{
  // A new rig for each call, so model, log, host and counts start empty and families can use the
  // same ids, "p" or "s", without colliding.
  Testing::CBuildContextRig rig;
  // The model makes what a pre-parse would have found referred to.
  rig.skin.GetModel().GetExposure().DeclareReference("*");
  // The family is given the rig's context and is declared after the rig, so it is destroyed first,
  // while the context is still there.
  Family family(rig.context);
  for (const TElement<Family>& element : elements)
  {
    // The two closes are members of different classes, the family and the context, so they go
    // through different bind calls.
    if (element.ownClose != nullptr)
      rig.BindOwnClose(element.name, family, element.open, element.ownClose);
    else
      rig.Bind(element.name, family, element.open, element.close);
  }
  SBuilt built;
  // The model's objects stand before the family's content in a single SKIN element, so one parse
  // makes both the objects and the widgets that name them.
  built.parsed = rig.Parse(std::string("<SKIN>") + kFamilyModel + content + "</SKIN>");
  // Run after the whole parse, when every object a binding may name has been made. The messages
  // are collected after this step, so a binding that could not be resolved would show up in
  // problems too.
  built.linked = rig.modelFactory.LinkObjects();
  // Looking backwards from position 0 can match only at the very start, so this tests for a
  // prefix. Warnings and errors are both kept.
  for (const std::string& message : Testing::Messages(rig.log))
    if (message.rfind("I: ", 0) != 0)
      built.problems.push_back(message);
  // Only what was added to the root itself counts: a ROW within a COLUMN goes to the column and
  // leaves this number alone.
  built.cells = rig.root.added;
  // GetChildren hands over an iterator that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(rig.host.GetChildren());
  for (children->First(); !children->IsDone(); children->Next())
    ++built.lightWidgets;
  built.openings = static_cast<int>(rig.openList.queued.size());
  // Four things have to be back: the container, the pair of native and light parent (none and the
  // host), the 3D parent and the table. An element whose close did not match its open would leave
  // one of them behind.
  built.unwound = rig.context.GetCurrentContainer() == &rig.root &&
                  rig.context.GetCurrentParent() == CSkinUIBuildContext::CWidgetPair(nullptr, &rig.host) &&
                  rig.context.GetCurrent3DParent() == nullptr && rig.context.GetCurrentTable() == nullptr;
  return built;
}

// Each element family stands alone on a build context and handles its own
// elements as a skin gives them: the widgets made and placed, their
// bindings resolved, their openings queued, and the context unwound.
TEST(CSkinUIBuildContextTest, EachFamilyAloneHandlesItsOwnElements)
{
  using Context = CSkinUIBuildContext;
  using Image = CSkinUIImageElements;
  using Knob = CSkinUIKnobElements;
  using Button = CSkinUIButtonElements;
  using Text = CSkinUITextElements;
  using Tooltip = CSkinUITooltipElements;
  using MeterAndPad = CSkinUIMeterAndPadElements;
  using Graph = CSkinUIGraphElements;
  using Viewer = CSkinUICurveViewerElements;
  using View3D = CSkinUI3DElements;
  using Layout = CSkinUILayoutElements;
  using Collection = CSkinUICollectionElements;
  using Styles = CSkinUITextStyles;
  // A row pairs a finished build with what is expected of it.
  struct SCase
  {
    const char* family;
    // Filled by a call to BuildAlone within the table, so a crash in a family happens before any
    // trace names its row.
    SBuilt built;
    // The three differ by the kind of element. Six text elements give six cells, of which four
    // hold light widgets and two queue an opening instead. Tool tips take no cell at all and only
    // queue. A VIEW_3D is one cell and one opening, whatever 3D objects it holds.
    int cells, lightWidgets, openings;
    // Empty for a family that is expected to build without a warning or an error.
    std::vector<std::string> problems;
  };
  // Nested elements explain the smaller counts: the layout row names ten elements but only COLUMN,
  // CELL, LAYER_STACK and TABLE reach the root, hence 4. Collections go the other way: a count of
  // 2 repeats the TEXT twice, and the FOREACH over that collection twice more, so two TEXT tags
  // give 4 cells and 4 widgets. LOAD_FONT is given without its file, to have a family that reports
  // a fault.
  const SCase cases[] = {
    {"images",
     BuildAlone<Image>({{"IMAGE", &Image::OpenImage, &Context::CloseWidget},
                        {"IMAGE_GROUP_BOX", &Image::OpenImageGroupBox, &Context::CloseWidget}},
                       "<IMAGE/><IMAGE_GROUP_BOX><IMAGE/></IMAGE_GROUP_BOX>"),
     2, 2, 0, {}},
    {"knobs and sliders",
     BuildAlone<Knob>({{"IMAGE_PARAM_KNOB", &Knob::OpenImageParamKnob, &Context::CloseWidget},
                       {"IMAGE_PARAM_SLIDER", &Knob::OpenImageParamSlider, &Context::CloseWidget}},
                      R"(<IMAGE_PARAM_KNOB param_id="p"/><IMAGE_PARAM_SLIDER param_id="p"/>)"),
     2, 2, 0, {}},
    {"buttons and switches",
     BuildAlone<Button>(
       {{"IMAGE_PARAM_BUTTON", &Button::OpenImageParamButton, &Context::CloseWidget},
        {"INVISIBLE_PARAM_BUTTON", &Button::OpenInvisibleParamButton, &Context::CloseWidget},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &Button::OpenImageParamToggleSwitch, &Context::CloseWidget},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &Button::OpenInvisibleParamToggleSwitch, &Context::CloseWidget},
        {"IMAGE_PARAM_MENU_BUTTON", &Button::OpenImageParamMenuButton, &Context::CloseWidget},
        {"INVISIBLE_PARAM_MENU_BUTTON", &Button::OpenInvisibleParamMenuButton, &Context::CloseWidget},
        {"IMAGE_ACTION_BUTTON", &Button::OpenImageActionButton, &Context::CloseWidget},
        {"INVISIBLE_ACTION_BUTTON", &Button::OpenInvisibleActionButton, &Context::CloseWidget}},
       R"(<IMAGE_PARAM_BUTTON param_id="p"/><INVISIBLE_PARAM_BUTTON param_id="p"/>)"
       R"(<IMAGE_PARAM_TOGGLE_SWITCH param_id="p"/><INVISIBLE_PARAM_TOGGLE_SWITCH param_id="p"/>)"
       R"(<IMAGE_PARAM_MENU_BUTTON param_id="p"/><INVISIBLE_PARAM_MENU_BUTTON param_id="p"/>)"
       "<IMAGE_ACTION_BUTTON/><INVISIBLE_ACTION_BUTTON/>"),
     8, 8, 0, {}},
    {"texts and edit boxes",
     BuildAlone<Text>({{"TEXT", &Text::OpenText, &Context::CloseWidget},
                       {"TEXT_FIELD", &Text::OpenTextField, &Context::CloseWidget},
                       {"TEXT_EDIT_BOX", &Text::OpenTextEditBox, &Context::CloseWidget},
                       {"PARAM_TEXT_EDIT_BOX", &Text::OpenParamTextEditBox, &Context::CloseWidget},
                       {"PARAM_TEXT", &Text::OpenParamText, &Context::CloseWidget},
                       {"PARAM_TEXT_CONTROL", &Text::OpenParamTextControl, &Context::CloseWidget}},
                      R"(<TEXT string_id="s"/><TEXT_FIELD string_id="s"/><TEXT_EDIT_BOX string_id="s"/>)"
                      R"(<PARAM_TEXT_EDIT_BOX param_id="p"/><PARAM_TEXT param_id="p"/>)"
                      R"(<PARAM_TEXT_CONTROL param_id="p"/>)"),
     6, 4, 2, {}},
    {"tool tips",
     BuildAlone<Tooltip>({{"TOOLTIP", &Tooltip::OpenTooltip, nullptr},
                          {"PARAM_TOOLTIP", &Tooltip::OpenParamTooltip, nullptr}},
                         R"(<TOOLTIP string_id="s"/><PARAM_TOOLTIP param_id="p"/>)"),
     0, 0, 2, {}},
    {"meters and pads",
     BuildAlone<MeterAndPad>(
       {{"IMAGE_PARAM_METER", &MeterAndPad::OpenImageParamMeter, &Context::CloseWidget},
        {"IMAGE_PARAM_LINEAR_METER", &MeterAndPad::OpenImageParamLinearMeter, &Context::CloseWidget},
        {"XY_PARAM_PAD", &MeterAndPad::OpenXYParamPad, &Context::CloseWidget},
        {"XYZ_PARAM_SCRATCH_PAD", &MeterAndPad::OpenXYZParamScratchPad, &Context::CloseWidget},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &MeterAndPad::OpenXYZImageParamJoystick, &Context::CloseWidget},
        {"XY_ZOOM_SELECT_PAD", &MeterAndPad::OpenXYZoomSelectPad, &Context::CloseWidget}},
       R"(<IMAGE_PARAM_METER param_id="p"/><IMAGE_PARAM_LINEAR_METER param_id="p"/>)"
       R"(<XY_PARAM_PAD x_param_id="p" y_param_id="p"/>)"
       R"(<XYZ_PARAM_SCRATCH_PAD x_param_id="p" y_param_id="p" z_param_id="p"/>)"
       R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="p" y_param_id="p" z_param_id="p"/>)"
       R"(<XY_ZOOM_SELECT_PAD x_param_id="p" y_param_id="p"/>)"),
     6, 6, 0, {}},
    {"graphs and scales",
     BuildAlone<Graph>({{"CURVE_GRAPH", &Graph::OpenCurveGraph, &Context::CloseWidget},
                        {"GRID", &Graph::OpenGrid, &Context::CloseWidget},
                        {"RULER", &Graph::OpenRuler, &Context::CloseWidget},
                        {"COLOR_SCALE", &Graph::OpenColorScale, &Context::CloseWidget}},
                       R"(<CURVE_GRAPH curve_id="c"/><GRID x_param_info_id="p.info"/><RULER param_info_id="p.info"/>)"
                       R"(<COLOR_SCALE param_info_id="p.info"/>)"),
     4, 4, 0, {}},
    {"curve viewers",
     BuildAlone<Viewer>({{"XY_CURVES_GRAPH", &Viewer::OpenXYCurvesGraph, &Context::CloseWidget},
                         {"CURVE_GRID", &Viewer::OpenCurveGrid, &Context::CloseWidget},
                         {"CURVE_XSCALE", &Viewer::OpenCurveXScale, &Context::CloseWidget},
                         {"CURVE_YSCALE", &Viewer::OpenCurveYScale, &Context::CloseWidget},
                         {"SURFACE_COLORMAP_2DPLOT", &Viewer::OpenSurfaceColormap2DPlot, &Context::CloseWidget}},
                        R"(<XY_CURVES_GRAPH x_curve_id="c" y_curve_id="c"/><CURVE_GRID curve_id="c"/>)"
                        R"(<CURVE_XSCALE curve_id="c"/><CURVE_YSCALE curve_id="c"/>)"
                        R"(<SURFACE_COLORMAP_2DPLOT surface_id="f"/>)"),
     5, 5, 0, {}},
    {"3D",
     BuildAlone<View3D>({{"VIEW_3D", &View3D::OpenView3D, &Context::CloseView3D},
                         {"GRID_3D", &View3D::OpenGrid3D, &Context::Close3DObject},
                         {"XY_CURVES_3D", &View3D::OpenXYCurves3D, &Context::Close3DObject},
                         {"COLOR_SURFACE_3D", &View3D::OpenColorSurface3D, &Context::Close3DObject}},
                        R"(<VIEW_3D><GRID_3D x_param_info_id="p.info"><XY_CURVES_3D x_curve_id="c" y_curve_id="c"/>)"
                        R"(</GRID_3D><COLOR_SURFACE_3D surface_id="f"/></VIEW_3D>)"),
     1, 0, 1, {}},
    {"layout",
     BuildAlone<Layout>({{"COLUMN", &Layout::OpenColumn, &Context::CloseGroup},
                         {"ROW", &Layout::OpenRow, &Context::CloseGroup},
                         {"CELL", &Layout::OpenCell, &Context::CloseGroup},
                         {"LAYER_STACK", &Layout::OpenLayerStack, &Context::CloseGroup},
                         {"TABLE", &Layout::OpenTable, &Context::CloseTable},
                         {"TABLE_ROW", &Layout::OpenTableRow, &Context::CloseTableRow}},
                        "<COLUMN><ROW/></COLUMN><CELL/><LAYER_STACK/>"
                        "<TABLE><TABLE_ROW><CELL/><CELL/></TABLE_ROW></TABLE>"),
     4, 0, 0, {}},
    {"collections",
     BuildAlone<Collection>(
       {{"COLLECTION", &Collection::OpenCollection, nullptr, &Collection::CloseCollection},
        {"FOREACH", &Collection::OpenForEach, nullptr, &Collection::CloseForEach}},
       R"(<COLLECTION id="k" count="2"><TEXT/></COLLECTION><FOREACH id="e" collection_id="k"><TEXT/></FOREACH>)"),
     4, 4, 0, {}},
    {"text styles",
     BuildAlone<Styles>({{"LOAD_FONT", &Styles::OpenLoadFont, nullptr}}, "<LOAD_FONT/>"),
     0, 0, 0, {"E: Cannot load font. \"file\" attribute missing."}},
  };
  // A row that fails does not stop the rows after it, as the checks are all EXPECT.
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.family);
    const SBuilt& built = row.built;
    // A problem is expected exactly where the parse is expected to fail. For the text styles the
    // missing font file makes the row's list non-empty, so parsed has to be false there and true
    // elsewhere.
    EXPECT_EQ(built.parsed, row.problems.empty());
    // Expected even for the row whose parse fails: a font that was not loaded leaves no binding
    // open.
    EXPECT_TRUE(built.linked);
    // Compared as a whole list, so an extra message fails the row as surely as a missing one.
    EXPECT_EQ(built.problems, row.problems);
    EXPECT_EQ(built.cells, row.cells);
    EXPECT_EQ(built.lightWidgets, row.lightWidgets);
    EXPECT_EQ(built.openings, row.openings);
    // Also holds after the failed LOAD_FONT: a refused element must not leave the context changed.
    EXPECT_TRUE(built.unwound);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
