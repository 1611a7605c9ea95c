/*
 * Builds the curve graph, curve grid, curve rulers and surface color map of a skin's user
 * interface from element attributes. Each opener pushes the text style, creates its widget on the
 * model's not-found curve or surface, connects it to what the attributes name, then sets up viewer
 * and graphics and hands the widget to AddGraphWidget. A step that reports failure does not stop
 * the later ones: the results are kept and joined in the returned bool at the end.
 */
#include <algorithm>
#include <utility>

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "Tessel/SkinEngine/UI/SGraphSize.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "widgets/CGUICurveGridViewer.h"
#include "widgets/CGUISurfaceColorMap.h"
#include "widgets/CGUIXCurveRuler.h"
#include "widgets/CGUIYCurveRuler.h"
#include "widgets/CXYCurvesViewer.h"
#include "widgets/GridPublishedParams.h"
#include "widgets/SurfaceColorMapPublishedParams.h"
#include "widgets/XYCurvesGraphPublishedParams.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::GetColorAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
using namespace DataModel::GUIWidgets;

constexpr int kDefaultPositionsCount = 1024;
constexpr float kDefaultSampleRate = 1.0f;

// The color map's fallback colors: black for the low end and white for the high end, each replaced
// on its own by low_color or high_color.
const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

} // namespace

// Both axes are handled alike and told apart by attribute prefix: "x_" and "y_" for the
// connections, "x_curve." and "y_curve." for the viewer settings. The connection prefixes fit the
// x_curve_id and y_curve_id names that PreParseXYCurves declares.
bool CSkinUIElementsHandler::OpenXYCurvesGraph(const IConstNamedAttributes& attributes)
{
  namespace Published = XYCurvesGraphPublishedParams;
  // Must come before the graphics are set up, because the color falls back to GetCurrentTextColor.
  PushTextStyle(attributes);
  // The viewer is constructed from curve references, so it needs a curve for each axis before the
  // connectors have run; the model's not-found curve fills both places.
  IConstCurveObject& notFound = m_skinUI.GetModel().GetNotFoundCurve();
  auto* graph = new CXYCurvesViewer(notFound, notFound);
  ConnectConstCurve(graph->GetXConnector(), attributes, "x_");
  ConnectConstCurve(graph->GetYConnector(), attributes, "y_");
  const bool xConfigured = ApplyCurveViewerAttributes(graph->GetXViewer(), attributes, "x_curve.");
  const bool yConfigured = ApplyCurveViewerAttributes(graph->GetYViewer(), attributes, "y_curve.");

  CXYCurvesGraphics& graphics = *graph->GetGraphics();
  graphics.SetColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
  graphics.SetPenStyle(GetPenStyleAttribute(attributes, "pen_style"));
  // Only "curve" selects the line style; any other value gives dots.
  graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                              : CXYCurvesGraphics::kDots);
  // Smoothing is on unless the skin says exactly "false", so a value such as "no" leaves it on.
  graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  // A negative count draws nothing, as 0 does, and keeps the published
  // count within its range.
  graphics.SetPositionsCount(
    std::max(Containers::GetIntAttribute(attributes, "positions_count", kDefaultPositionsCount), 0));

  // Publishing follows the setters above, so the Make functions are given graphics that already
  // hold the skin's values.
  bool published =
    PublishExtraPixels(graphics, attributes, &Published::MakeXExtraPixels, &Published::MakeYExtraPixels);
  // The &= does not short-circuit, so a property that fails to publish does not keep the following
  // ones from being tried. The init capture copies make because a structured binding cannot be
  // captured by name before C++20. release() gives up the smart pointer's ownership, so whoever
  // calls the lambda receives a raw pointer.
  for (const auto& [property, make] : {std::make_pair("anti_alias", &Published::MakeAntiAlias),
                                       std::make_pair("graph_style", &Published::MakeGraphStyle),
                                       std::make_pair("positions_count", &Published::MakePositionsCount)})
    published &= PublishProperty(attributes, nullptr, property,
                                 [&graphics, make = make](const char* name) { return make(graphics, name).release(); });
  const bool added = AddGraphWidget(*this, graph, attributes, SGraphSize(attributes));
  // Evaluated only after the widget was handed over: a bad x_curve. setting makes the result
  // false, yet the y axis, the published properties and the adding have all been carried out.
  return xConfigured && yConfigured && published && added;
}

bool CSkinUIElementsHandler::OpenCurveGrid(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* grid = new CGUICurveGridViewer(m_skinUI.GetModel().GetNotFoundCurve());
  // A grid follows a single curve, so no prefix is passed here or to the viewer settings.
  ConnectConstCurve(grid->GetConnector(), attributes, nullptr);
  const bool configured = ApplyCurveViewerAttributes(grid->GetViewer(), attributes, nullptr);

  CGridGraphics& graphics = *grid->GetGraphics();
  ApplyGridLineAttributes(graphics, attributes);

  const bool published = PublishExtraPixels(graphics, attributes, &GridPublishedParams::MakeXExtraPixels,
                                            &GridPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(*this, grid, attributes, SGraphSize(attributes));
  return configured && published && added;
}

// Shared by both rulers; the caller supplies the new ruler and the attribute names that differ by
// direction. The caller must have pushed the text style already, since the color fallback and the
// font are read from the current style here.
bool CSkinUIElementsHandler::OpenCurveScale(CGUICurveAxisRuler* ruler, const IConstNamedAttributes& attributes,
                                            const char* marginName, const char* alignName)
{
  ConnectConstCurve(ruler->GetConnector(), attributes, nullptr);
  const bool configured = ApplyCurveViewerAttributes(ruler->GetViewer(), attributes, nullptr);
  CGUIRulerGraphics& graphics = *ruler->GetGraphics();
  // A format refused is reported by its reader and leaves the default one.
  m_modelFactory.ParseValueFormatAttributes(graphics.GetLabelConverter(), attributes);
  graphics.SetColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
  graphics.SetMargin(Containers::GetIntAttribute(attributes, marginName, 0));
  // Any value but "center" leaves the labels uncentered.
  graphics.SetTextCentered(IsAttributeEqual(attributes, alignName, "center"));
  graphics.SetFont(GetCurrentFont());
  const bool added = AddGraphWidget(*this, ruler, attributes, SGraphSize(attributes));
  return configured && added;
}

bool CSkinUIElementsHandler::OpenCurveXScale(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  // The horizontal ruler reads h_margin and text_h_align, so a v_margin on this element has no
  // effect here.
  return OpenCurveScale(new CGUIXCurveRuler(m_skinUI.GetModel().GetNotFoundCurve()), attributes, "h_margin",
                        "text_h_align");
}

bool CSkinUIElementsHandler::OpenCurveYScale(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  return OpenCurveScale(new CGUIYCurveRuler(m_skinUI.GetModel().GetNotFoundCurve()), attributes, "v_margin",
                        "text_v_align");
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  auto* plot = new CGUISurfaceColorMap(m_skinUI.GetModel().GetNotFoundSurface());
  ConnectConstSurface(plot->GetConnector(), attributes);
  const bool configured = ApplySurfaceViewerConfigs(plot->GetViewer(), attributes, nullptr);

  CGUISurfaceColorMapDrawer& drawer = *plot->GetGraphics();
  drawer.SetLowColor(GetColorAttribute(attributes, "low_color", kBlack));
  drawer.SetHighColor(GetColorAttribute(attributes, "high_color", kWhite));
  drawer.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  // Without a sample_rate the drawer gets kDefaultSampleRate, 1.0; a given value is passed on with
  // no range check at this point.
  drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", kDefaultSampleRate));

  const bool published = PublishExtraPixels(drawer, attributes, &SurfaceColorMapPublishedParams::MakeXExtraPixels,
                                            &SurfaceColorMapPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(*this, plot, attributes, SGraphSize(attributes));
  return configured && published && added;
}

} // namespace Tessel::SkinEngine
