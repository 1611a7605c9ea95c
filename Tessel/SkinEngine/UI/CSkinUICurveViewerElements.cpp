/*
 * Builds the viewer widgets for curves and surfaces in a skin. Each opener takes the same path:
 * push the element's text style, make the widget on a not-found model object, bind the real one by
 * identifier, set up the viewer, fill the drawer from the attributes, publish drawer properties
 * where there are some, and insert the widget. The push has to come first, since default colours
 * and the ruler font come from the current style. The steps run in full and their results are
 * joined at the end.
 */
#include "Tessel/SkinEngine/UI/CSkinUICurveViewerElements.h"

#include <algorithm>
#include <utility>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/GridLineAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "Tessel/SkinEngine/UI/SGraphSize.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CRGBColor.h"
#include "graphics/CSharedFont.h"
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

// Taken when "positions_count" is absent; a given -5 is raised to 0, not to this.
constexpr int kDefaultPositionsCount = 1024;
constexpr float kDefaultSampleRate = 1.0f;

const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

} // namespace

bool CSkinUICurveViewerElements::OpenXYCurvesGraph(const IConstNamedAttributes& attributes)
{
  namespace Published = XYCurvesGraphPublishedParams;
  // Must come before the colour read below: GetCurrentTextColor then gives this element's own
  // colour, not that of the element around it.
  m_context.GetTextStyles().PushTextStyle(attributes);
  // Serves as both curves, so the graph has something to refer to while an identifier is absent or
  // not resolved.
  IConstCurveObject& notFound = m_context.GetSkinUI().GetModel().GetNotFoundCurve();
  auto* graph = new CXYCurvesViewer(notFound, notFound);
  // The prefix is joined to the attribute name: "x_" makes this read "x_curve_id", where the
  // one-curve elements pass null and read "curve_id".
  m_context.GetModelBindings().ConnectConstCurve(graph->GetXConnector(), attributes, "x_");
  m_context.GetModelBindings().ConnectConstCurve(graph->GetYConnector(), attributes, "y_");
  // Kept in a local, not returned at once: an early return would leave the graph made but not
  // inserted.
  const bool xConfigured =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(graph->GetXViewer(), attributes, "x_curve.");
  const bool yConfigured =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(graph->GetYViewer(), attributes, "y_curve.");

  CXYCurvesGraphics& graphics = *graph->GetGraphics();
  graphics.SetColor(GetColorAttribute(attributes, "color", m_context.GetCurrentTextColor()));
  graphics.SetPenStyle(CSkinUITextStyles::GetPenStyleAttribute(attributes, "pen_style"));
  // Any other text, "Curve" with a capital included, gives dots.
  graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                              : CXYCurvesGraphics::kDots);
  graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  // A negative count draws nothing, as 0 does, and keeps the published
  // count within its range.
  graphics.SetPositionsCount(
    std::max(Containers::GetIntAttribute(attributes, "positions_count", kDefaultPositionsCount), 0));

  bool published =
    PublishExtraPixels(m_context, graphics, attributes, &Published::MakeXExtraPixels, &Published::MakeYExtraPixels);
  // make_pair turns names of unlike length into const char*, and the braced list needs entries of
  // one type, so a maker added here must have the same signature as the others. The &= evaluates
  // its right side even after a failure, so one refused publication does not stop the next.
  for (const auto& [property, make] : {std::make_pair("anti_alias", &Published::MakeAntiAlias),
                                       std::make_pair("graph_style", &Published::MakeGraphStyle),
                                       std::make_pair("positions_count", &Published::MakePositionsCount)})
    published &= PublishProperty(m_context, attributes, nullptr, property,
                                 [&graphics, make = make](const char* name) { return make(graphics, name).release(); });
  // Called on its own line so that it runs whatever failed before; inside the && below it could be
  // skipped.
  const bool added = AddGraphWidget(m_context, graph, attributes, SGraphSize(attributes));
  return xConfigured && yConfigured && published && added;
}

bool CSkinUICurveViewerElements::OpenCurveGrid(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* grid = new CGUICurveGridViewer(m_context.GetSkinUI().GetModel().GetNotFoundCurve());
  m_context.GetModelBindings().ConnectConstCurve(grid->GetConnector(), attributes, nullptr);
  const bool configured =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(grid->GetViewer(), attributes, nullptr);

  CGridGraphics& graphics = *grid->GetGraphics();
  // The text colour goes in as the fallback for lines without a colour of their own, so this too
  // relies on the push above.
  ApplyGridLineAttributes(graphics, attributes, m_context.GetCurrentTextColor());

  const bool published = PublishExtraPixels(m_context, graphics, attributes, &GridPublishedParams::MakeXExtraPixels,
                                            &GridPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_context, grid, attributes, SGraphSize(attributes));
  return configured && published && added;
}

// Both callers push the text style before they make the ruler. This relies on it for the colour
// and the font and does not push again, which would leave two styles for one element.
bool CSkinUICurveViewerElements::OpenCurveScale(CGUICurveAxisRuler* ruler, const IConstNamedAttributes& attributes,
                                                const char* marginName, const char* alignName)
{
  m_context.GetModelBindings().ConnectConstCurve(ruler->GetConnector(), attributes, nullptr);
  const bool configured =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(ruler->GetViewer(), attributes, nullptr);
  CGUIRulerGraphics& graphics = *ruler->GetGraphics();
  // A format refused is reported by its reader and leaves the default one.
  m_context.GetModelFactory().ParseValueFormatAttributes(graphics.GetLabelConverter(), attributes);
  graphics.SetColor(GetColorAttribute(attributes, "color", m_context.GetCurrentTextColor()));
  // An absent margin is 0; a negative one is passed on as written.
  graphics.SetMargin(Containers::GetIntAttribute(attributes, marginName, 0));
  graphics.SetTextCentered(IsAttributeEqual(attributes, alignName, "center"));
  graphics.SetFont(m_context.GetCurrentFont());
  const bool added = AddGraphWidget(m_context, ruler, attributes, SGraphSize(attributes));
  return configured && added;
}

bool CSkinUICurveViewerElements::OpenCurveXScale(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  return OpenCurveScale(new CGUIXCurveRuler(m_context.GetSkinUI().GetModel().GetNotFoundCurve()), attributes,
                        "h_margin", "text_h_align");
}

bool CSkinUICurveViewerElements::OpenCurveYScale(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  return OpenCurveScale(new CGUIYCurveRuler(m_context.GetSkinUI().GetModel().GetNotFoundCurve()), attributes,
                        "v_margin", "text_v_align");
}

bool CSkinUICurveViewerElements::OpenSurfaceColormap2DPlot(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* plot = new CGUISurfaceColorMap(m_context.GetSkinUI().GetModel().GetNotFoundSurface());
  m_context.GetModelBindings().ConnectConstSurface(plot->GetConnector(), attributes);
  const bool configured =
    m_context.GetWidgetAttributes().ApplySurfaceViewerConfigs(plot->GetViewer(), attributes, nullptr);

  CGUISurfaceColorMapDrawer& drawer = *plot->GetGraphics();
  // A skin that names neither colour gets black to white, not the text colour that the other
  // elements here fall back on.
  drawer.SetLowColor(GetColorAttribute(attributes, "low_color", kBlack));
  drawer.SetHighColor(GetColorAttribute(attributes, "high_color", kWhite));
  drawer.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", kDefaultSampleRate));

  const bool published =
    PublishExtraPixels(m_context, drawer, attributes, &SurfaceColorMapPublishedParams::MakeXExtraPixels,
                       &SurfaceColorMapPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_context, plot, attributes, SGraphSize(attributes));
  return configured && published && added;
}

} // namespace Tessel::SkinEngine
