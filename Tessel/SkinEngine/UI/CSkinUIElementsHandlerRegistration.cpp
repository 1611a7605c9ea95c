/*
 * Binds the element names of the skin language to member functions of the element handler, from
 * two constant tables. One serves the parse proper and pairs an open handler with a close handler;
 * the other serves the pre-parse, which has open handlers alone. Both registration methods let the
 * model factory register its handlers first, then walk their table and bind its rows to the parser
 * that the context holds. Nothing is read here: the parser calls the bound functions later, as it
 * meets the elements. Many names stand in both tables, so the parser's handlers have to be reset
 * between the passes, as CSkinUIFactory::PrepareParser does.
 */
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tessel::SkinEngine {

namespace {

using H = CSkinUIElementsHandler;
using OpenHandler = bool (H::*)(const Containers::IConstNamedAttributes&);
using CloseHandler = bool (H::*)();

// An element of the skin language as the parse pass handles it. Without an
// open handler the element is not registered and is passed over as
// unknown; without a close handler its end does nothing.
struct SParseElement
{
  const char* name;
  // A member pointer carries no object, which lets the table be constexpr and shared; the handler
  // to call it on is supplied at binding.
  OpenHandler open;
  // Must match what the open handler leaves behind. COLUMN, ROW, CELL and LAYER_STACK share
  // CloseGroup, for instance, while VIEW_3D has a close handler of its own. LOAD_FONT is the one
  // row without any.
  CloseHandler close;
};

// Every element of the skin language but the root, in registration order.
constexpr SParseElement kParseElements[] = {
  {"LOAD_FONT", &H::OpenLoadFont, nullptr},
  {"COLUMN", &H::OpenColumn, &H::CloseGroup},
  {"ROW", &H::OpenRow, &H::CloseGroup},
  {"CELL", &H::OpenCell, &H::CloseGroup},
  {"LAYER_STACK", &H::OpenLayerStack, &H::CloseGroup},
  {"TABLE", &H::OpenTable, &H::CloseTable},
  {"TABLE_ROW", &H::OpenTableRow, &H::CloseTableRow},
  {"IMAGE_GROUP_BOX", &H::OpenImageGroupBox, &H::CloseWidget},
  {"TEXT", &H::OpenText, &H::CloseWidget},
  {"TEXT_FIELD", &H::OpenTextField, &H::CloseWidget},
  {"TEXT_EDIT_BOX", &H::OpenTextEditBox, &H::CloseWidget},
  {"IMAGE", &H::OpenImage, &H::CloseWidget},
  {"IMAGE_PARAM_BUTTON", &H::OpenImageParamButton, &H::CloseWidget},
  {"IMAGE_PARAM_TOGGLE_SWITCH", &H::OpenImageParamToggleSwitch, &H::CloseWidget},
  {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::OpenInvisibleParamToggleSwitch, &H::CloseWidget},
  {"IMAGE_PARAM_SLIDER", &H::OpenImageParamSlider, &H::CloseWidget},
  {"IMAGE_PARAM_METER", &H::OpenImageParamMeter, &H::CloseWidget},
  {"IMAGE_PARAM_LINEAR_METER", &H::OpenImageParamLinearMeter, &H::CloseWidget},
  {"IMAGE_PARAM_KNOB", &H::OpenImageParamKnob, &H::CloseWidget},
  {"IMAGE_PARAM_MENU_BUTTON", &H::OpenImageParamMenuButton, &H::CloseWidget},
  {"INVISIBLE_PARAM_MENU_BUTTON", &H::OpenInvisibleParamMenuButton, &H::CloseWidget},
  {"XYZ_PARAM_SCRATCH_PAD", &H::OpenXYZParamScratchPad, &H::CloseWidget},
  {"XYZ_IMAGE_PARAM_JOYSTICK", &H::OpenXYZImageParamJoystick, &H::CloseWidget},
  {"XY_PARAM_PAD", &H::OpenXYParamPad, &H::CloseWidget},
  {"XY_ZOOM_SELECT_PAD", &H::OpenXYZoomSelectPad, &H::CloseWidget},
  {"PARAM_TEXT", &H::OpenParamText, &H::CloseWidget},
  {"PARAM_TEXT_EDIT_BOX", &H::OpenParamTextEditBox, &H::CloseWidget},
  {"INVISIBLE_PARAM_BUTTON", &H::OpenInvisibleParamButton, &H::CloseWidget},
  {"PARAM_TEXT_CONTROL", &H::OpenParamTextControl, &H::CloseWidget},
  {"PARAM_TOOLTIP", &H::OpenParamTooltip, &H::CloseTooltip},
  {"TOOLTIP", &H::OpenTooltip, &H::CloseTooltip},
  {"RULER", &H::OpenRuler, &H::CloseWidget},
  {"COLOR_SCALE", &H::OpenColorScale, &H::CloseWidget},
  {"GRID", &H::OpenGrid, &H::CloseWidget},
  {"CURVE_GRAPH", &H::OpenCurveGraph, &H::CloseWidget},
  {"XY_CURVES_GRAPH", &H::OpenXYCurvesGraph, &H::CloseWidget},
  {"CURVE_GRID", &H::OpenCurveGrid, &H::CloseWidget},
  {"CURVE_XSCALE", &H::OpenCurveXScale, &H::CloseWidget},
  {"CURVE_YSCALE", &H::OpenCurveYScale, &H::CloseWidget},
  {"SURFACE_COLORMAP_2DPLOT", &H::OpenSurfaceColormap2DPlot, &H::CloseWidget},
  {"IMAGE_ACTION_BUTTON", &H::OpenImageActionButton, &H::CloseWidget},
  {"INVISIBLE_ACTION_BUTTON", &H::OpenInvisibleActionButton, &H::CloseWidget},
  {"VIEW_3D", &H::OpenView3D, &H::CloseView3D},
  {"XY_CURVES_3D", &H::OpenXYCurves3D, &H::Close3DObject},
  {"COLOR_SURFACE_3D", &H::OpenColorSurface3D, &H::Close3DObject},
  {"GRID_3D", &H::OpenGrid3D, &H::Close3DObject},
  {"COLLECTION", &H::OpenCollection, &H::CloseCollection},
  {"FOREACH", &H::OpenForEach, &H::CloseForEach},
};

// A row of the pre-parse table. RULER, for example, goes to PreParseParamInfoId in this pass and
// to OpenRuler and CloseWidget in the next.
struct SPreParseElement
{
  const char* name;
  // Never null: the loop that binds these rows does not test for it, unlike the one for the parse
  // table.
  OpenHandler declare;
};

// The elements whose identifiers the pre-parse declares, in registration
// order; the others are passed over as unknown.
constexpr SPreParseElement kPreParseElements[] = {
  {"TEXT", &H::PreParseStringId},
  {"TEXT_FIELD", &H::PreParseStringId},
  {"TEXT_EDIT_BOX", &H::PreParseStringId},
  {"TOOLTIP", &H::PreParseStringId},
  {"IMAGE_PARAM_BUTTON", &H::PreParseParamId},
  {"IMAGE_PARAM_TOGGLE_SWITCH", &H::PreParseParamId},
  {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::PreParseParamId},
  {"IMAGE_PARAM_SLIDER", &H::PreParseParamId},
  {"IMAGE_PARAM_METER", &H::PreParseParamId},
  {"IMAGE_PARAM_LINEAR_METER", &H::PreParseParamId},
  {"IMAGE_PARAM_KNOB", &H::PreParseParamId},
  {"IMAGE_PARAM_MENU_BUTTON", &H::PreParseParamId},
  {"INVISIBLE_PARAM_MENU_BUTTON", &H::PreParseParamId},
  {"PARAM_TEXT", &H::PreParseParamId},
  {"PARAM_TEXT_EDIT_BOX", &H::PreParseParamId},
  {"INVISIBLE_PARAM_BUTTON", &H::PreParseParamId},
  {"PARAM_TEXT_CONTROL", &H::PreParseParamId},
  {"PARAM_TOOLTIP", &H::PreParseParamId},
  {"XYZ_PARAM_SCRATCH_PAD", &H::PreParseXYZPad},
  {"XYZ_IMAGE_PARAM_JOYSTICK", &H::PreParseXYZPad},
  {"XY_PARAM_PAD", &H::PreParseXYZPad},
  {"XY_ZOOM_SELECT_PAD", &H::PreParseZoomPad},
  {"COLOR_SCALE", &H::PreParseParamInfoId},
  {"RULER", &H::PreParseParamInfoId},
  {"GRID", &H::PreParseGrid},
  {"GRID_3D", &H::PreParseGrid},
  {"CURVE_GRAPH", &H::PreParseCurveId},
  {"XY_CURVES_GRAPH", &H::PreParseXYCurves},
  {"CURVE_GRID", &H::PreParseCurveId},
  {"CURVE_XSCALE", &H::PreParseCurveId},
  {"CURVE_YSCALE", &H::PreParseCurveId},
  {"SURFACE_COLORMAP_2DPLOT", &H::PreParseSurfaceId},
  {"COLOR_SURFACE_3D", &H::PreParseSurfaceId},
  {"IMAGE_ACTION_BUTTON", &H::PreParseAction},
  {"INVISIBLE_ACTION_BUTTON", &H::PreParseAction},
  {"XY_CURVES_3D", &H::PreParseXYCurves},
  {"VIEW_3D", &H::PreParseView3D},
};

} // namespace

// Runs from the constructor of CSkinUIFactory and again before the parse proper, when the
// pre-parse handlers have been reset. The root element is missing here because the factory binds
// it to itself just before this call.
void CSkinUIElementsHandler::RegisterElementHandlers()
{
  // Comes before the parser test, so the model factory is asked to register even when the context
  // has no parser.
  m_modelFactory.RegisterParseHandlers();
  CSkinParser* parser = m_context.GetParser();
  if (parser == nullptr)
    return;
  for (const SParseElement& element : kParseElements)
  {
    // Skips the close handler too, so a row without an open handler leaves no trace in the parser.
    if (element.open == nullptr)
      continue;
    // The binding refers to this object, which therefore has to stay alive and in place for as
    // long as the parser may call it.
    BindElementOpenHandler(*parser, element.name, this, element.open);
    if (element.close != nullptr)
      BindElementCloseHandler(*parser, element.name, this, element.close);
  }
}

// Expects a parser whose handlers were just reset, as CSkinUIFactory::PreParse arranges. Otherwise
// the open and close handlers bound by the constructor would still be there, and elements absent
// from the pre-parse table, such as COLUMN, would be built during this pass.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
  m_modelFactory.RegisterPreParseHandlers();
  CSkinParser* parser = m_context.GetParser();
  if (parser == nullptr)
    return;
  // No close handlers are bound: declaring an identifier takes the attributes of the opening
  // element and nothing else.
  for (const SPreParseElement& element : kPreParseElements)
    BindElementOpenHandler(*parser, element.name, this, element.declare);
}

} // namespace Tessel::SkinEngine
