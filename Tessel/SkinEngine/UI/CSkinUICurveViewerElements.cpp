#include "Tessel/SkinEngine/UI/CSkinUICurveViewerElements.h"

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

const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

} // namespace

bool CSkinUICurveViewerElements::OpenXYCurvesGraph(const IConstNamedAttributes& attributes)
{
  namespace Published = XYCurvesGraphPublishedParams;
  m_owner.PushTextStyle(attributes);
  IConstCurveObject& notFound = m_owner.m_skinUI.GetModel().GetNotFoundCurve();
  auto* graph = new CXYCurvesViewer(notFound, notFound);
  m_owner.ConnectConstCurve(graph->GetXConnector(), attributes, "x_");
  m_owner.ConnectConstCurve(graph->GetYConnector(), attributes, "y_");
  const bool xConfigured = m_owner.ApplyCurveViewerAttributes(graph->GetXViewer(), attributes, "x_curve.");
  const bool yConfigured = m_owner.ApplyCurveViewerAttributes(graph->GetYViewer(), attributes, "y_curve.");

  CXYCurvesGraphics& graphics = *graph->GetGraphics();
  graphics.SetColor(GetColorAttribute(attributes, "color", m_owner.GetCurrentTextColor()));
  graphics.SetPenStyle(m_owner.GetPenStyleAttribute(attributes, "pen_style"));
  graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                              : CXYCurvesGraphics::kDots);
  graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  // A negative count draws nothing, as 0 does, and keeps the published
  // count within its range.
  graphics.SetPositionsCount(
    std::max(Containers::GetIntAttribute(attributes, "positions_count", kDefaultPositionsCount), 0));

  bool published =
    m_owner.PublishExtraPixels(graphics, attributes, &Published::MakeXExtraPixels, &Published::MakeYExtraPixels);
  for (const auto& [property, make] : {std::make_pair("anti_alias", &Published::MakeAntiAlias),
                                       std::make_pair("graph_style", &Published::MakeGraphStyle),
                                       std::make_pair("positions_count", &Published::MakePositionsCount)})
    published &= m_owner.PublishProperty(attributes, nullptr, property,
                                 [&graphics, make = make](const char* name) { return make(graphics, name).release(); });
  const bool added = AddGraphWidget(m_owner, graph, attributes, SGraphSize(attributes));
  return xConfigured && yConfigured && published && added;
}

bool CSkinUICurveViewerElements::OpenCurveGrid(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  auto* grid = new CGUICurveGridViewer(m_owner.m_skinUI.GetModel().GetNotFoundCurve());
  m_owner.ConnectConstCurve(grid->GetConnector(), attributes, nullptr);
  const bool configured = m_owner.ApplyCurveViewerAttributes(grid->GetViewer(), attributes, nullptr);

  CGridGraphics& graphics = *grid->GetGraphics();
  m_owner.ApplyGridLineAttributes(graphics, attributes);

  const bool published = m_owner.PublishExtraPixels(graphics, attributes, &GridPublishedParams::MakeXExtraPixels,
                                                    &GridPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_owner, grid, attributes, SGraphSize(attributes));
  return configured && published && added;
}

bool CSkinUICurveViewerElements::OpenCurveScale(CGUICurveAxisRuler* ruler, const IConstNamedAttributes& attributes,
                                                const char* marginName, const char* alignName)
{
  m_owner.ConnectConstCurve(ruler->GetConnector(), attributes, nullptr);
  const bool configured = m_owner.ApplyCurveViewerAttributes(ruler->GetViewer(), attributes, nullptr);
  CGUIRulerGraphics& graphics = *ruler->GetGraphics();
  // A format refused is reported by its reader and leaves the default one.
  m_owner.m_modelFactory.ParseValueFormatAttributes(graphics.GetLabelConverter(), attributes);
  graphics.SetColor(GetColorAttribute(attributes, "color", m_owner.GetCurrentTextColor()));
  graphics.SetMargin(Containers::GetIntAttribute(attributes, marginName, 0));
  graphics.SetTextCentered(IsAttributeEqual(attributes, alignName, "center"));
  graphics.SetFont(m_owner.GetCurrentFont());
  const bool added = AddGraphWidget(m_owner, ruler, attributes, SGraphSize(attributes));
  return configured && added;
}

bool CSkinUICurveViewerElements::OpenCurveXScale(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  return OpenCurveScale(new CGUIXCurveRuler(m_owner.m_skinUI.GetModel().GetNotFoundCurve()), attributes, "h_margin",
                        "text_h_align");
}

bool CSkinUICurveViewerElements::OpenCurveYScale(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  return OpenCurveScale(new CGUIYCurveRuler(m_owner.m_skinUI.GetModel().GetNotFoundCurve()), attributes, "v_margin",
                        "text_v_align");
}

bool CSkinUICurveViewerElements::OpenSurfaceColormap2DPlot(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  auto* plot = new CGUISurfaceColorMap(m_owner.m_skinUI.GetModel().GetNotFoundSurface());
  m_owner.ConnectConstSurface(plot->GetConnector(), attributes);
  const bool configured = m_owner.ApplySurfaceViewerConfigs(plot->GetViewer(), attributes, nullptr);

  CGUISurfaceColorMapDrawer& drawer = *plot->GetGraphics();
  drawer.SetLowColor(GetColorAttribute(attributes, "low_color", kBlack));
  drawer.SetHighColor(GetColorAttribute(attributes, "high_color", kWhite));
  drawer.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
  drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", kDefaultSampleRate));

  const bool published = m_owner.PublishExtraPixels(drawer, attributes,
                                                    &SurfaceColorMapPublishedParams::MakeXExtraPixels,
                                                    &SurfaceColorMapPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_owner, plot, attributes, SGraphSize(attributes));
  return configured && published && added;
}

} // namespace Tessel::SkinEngine
