#include "Tessel/SkinEngine/UI/CSkinUIGraphElements.h"

#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "Tessel/SkinEngine/UI/SGraphSize.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "widgets/CGUIColorScaleViewer.h"
#include "widgets/CGUICurveViewer.h"
#include "widgets/CGUIGrid.h"
#include "widgets/CGUIRuler.h"
#include "widgets/CurveGraphPublishedParams.h"
#include "widgets/GridPublishedParams.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using namespace DataModel::GUIWidgets;

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
constexpr float kDefaultSampleRate = 1.0f;

const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

bool IsVertical(const IConstNamedAttributes& attributes)
{
  return Containers::IsAttributeEqual(attributes, "orientation", "vertical");
}

// Binds and configures a grid axis when its identifier is present, a
// refused configuration clearing configured; false when it is absent.
bool SetUpGridAxis(CSkinUIElementsHandler& handler, DataModel::Controls::CParamViewerConfig& axis,
                   const IConstNamedAttributes& attributes, const char* prefix, bool& configured)
{
  if (attributes.GetValue((std::string(prefix) + "param_info_id").c_str()) == nullptr)
    return false;
  handler.ConnectParamInfo(axis, attributes, prefix);
  configured &= handler.ApplyParamViewerConfig(axis, attributes, prefix);
  return true;
}

} // namespace

bool CSkinUIGraphElements::OpenCurveGraph(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  auto* graph = new CGUICurveViewer(m_owner.m_skinUI.GetModel().GetNotFoundCurve());
  m_owner.ConnectConstCurve(graph->GetConnector(), attributes, nullptr);
  const bool configured = m_owner.ApplyCurveViewerAttributes(graph->GetViewer(), attributes, nullptr);

  CCurveGraphics& graphics = *graph->GetGraphics();
  graphics.SetColor(Containers::GetColorAttribute(attributes, "color", m_owner.GetCurrentTextColor()));
  graphics.SetPenStyle(m_owner.GetPenStyleAttribute(attributes, "pen_style"));
  const bool bars = Containers::IsAttributeEqual(attributes, "graph_style", "bargraph");
  graphics.SetGraphStyle(bars ? CCurveGraphics::kBarGraph : CCurveGraphics::kLineGraph);
  graphics.SetAntiAlias(!Containers::IsAttributeEqual(attributes, "anti_alias", "false"));
  graphics.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", kDefaultSampleRate));

  const SGraphSize size(attributes);
  // Each property is tried, whatever the others gave.
  const bool pixels = m_owner.PublishExtraPixels(graphics, attributes, &CurveGraphPublishedParams::MakeXExtraPixels,
                                                 &CurveGraphPublishedParams::MakeYExtraPixels);
  const bool antiAlias = m_owner.PublishProperty(attributes, nullptr, "anti_alias", [&graphics](const char* name) {
    return CurveGraphPublishedParams::MakeAntiAlias(graphics, name).release();
  });
  const bool added = AddGraphWidget(m_owner, graph, attributes, size);
  return configured && pixels && antiAlias && added;
}

void CSkinUIGraphElements::ApplyGridLineAttributes(CGridGraphics& graphics, const IConstNamedAttributes& attributes)
{
  const Core::CRGBColor textColor = m_owner.GetCurrentTextColor();
  graphics.SetOriginColor(Containers::GetColorAttribute(attributes, "origin_color", textColor));
  graphics.SetOriginPenStyle(m_owner.GetPenStyleAttribute(attributes, "origin_pen_style"));
  const Core::CRGBColor color = Containers::GetColorAttribute(attributes, "color", textColor);
  graphics.SetColor(color);
  graphics.SetPenStyle(m_owner.GetPenStyleAttribute(attributes, "pen_style"));
  graphics.SetSubdivColor(Containers::GetColorAttribute(attributes, "subdiv_color", color));
  graphics.SetSubdivPenStyle(m_owner.GetPenStyleAttribute(attributes, "subdiv_pen_style"));
  graphics.SetXSubdivCount(Containers::GetIntAttribute(attributes, "x_subdiv_count", 0));
  graphics.SetYSubdivCount(Containers::GetIntAttribute(attributes, "y_subdiv_count", 0));
}

bool CSkinUIGraphElements::OpenGrid(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  DataModel::Objects::IConstParamInfo& notFound = m_owner.m_skinUI.GetModel().GetNotFoundParam().GetInfo();
  auto* grid = new CGUIGrid(notFound, notFound);
  CGridGraphics& graphics = *grid->GetGraphics();

  // An axis without its identifier keeps the placeholder and draws no lines.
  bool configured = true;
  const bool hasX = SetUpGridAxis(m_owner, grid->GetXAxis(), attributes, "x_", configured);
  if (!hasX)
    graphics.SetDrawXLines(false);
  const bool hasY = SetUpGridAxis(m_owner, grid->GetYAxis(), attributes, "y_", configured);
  if (!hasY)
    graphics.SetDrawYLines(false);
  if (!hasX && !hasY)
  {
    const char* element = m_owner.m_parser != nullptr ? m_owner.m_parser->GetCurrentElementName() : nullptr;
    m_owner.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                       std::string(element != nullptr ? element : "GRID") +
                 ", not connected to any parameter information (x or y)");
  }

  ApplyGridLineAttributes(graphics, attributes);

  const SGraphSize size(attributes);
  const bool published = m_owner.PublishExtraPixels(graphics, attributes, &GridPublishedParams::MakeXExtraPixels,
                                                    &GridPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_owner, grid, attributes, size);
  return configured && published && added;
}

bool CSkinUIGraphElements::OpenRuler(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  auto* ruler = new CGUIRuler(m_owner.m_skinUI.GetModel().GetNotFoundParam().GetInfo());
  m_owner.ConnectParamInfo(ruler->GetAxis(), attributes, nullptr);
  const bool configured = m_owner.ApplyParamViewerConfig(ruler->GetAxis(), attributes, nullptr);
  CGUIRulerGraphics& graphics = *ruler->GetGraphics();
  // A format refused is reported by the reader and leaves the default one;
  // the ruler is built all the same.
  m_owner.m_modelFactory.ParseValueFormatAttributes(graphics.GetLabelConverter(), attributes);

  graphics.SetColor(Containers::GetColorAttribute(attributes, "color", m_owner.GetCurrentTextColor()));
  // Only the margin and alignment of the ruler's own orientation count.
  const bool vertical = IsVertical(attributes);
  graphics.SetOrientation(vertical ? kVertical : kHorizontal);
  const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
  graphics.SetMargin(Containers::GetIntAttribute(attributes, vertical ? "v_margin" : "h_margin", margin));
  graphics.SetTextCentered(
    Containers::IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
  graphics.SetFont(m_owner.GetCurrentFont());
  graphics.FitHeightToLabels();

  // The labels fix the height unless the skin gives one; the layout never
  // stretches it.
  const SGraphSize given(attributes);
  Core::C2DSize size = graphics.GetSize();
  if (!given.AutoWidth())
    size.width = given.Size().width;
  if (!given.AutoHeight())
    size.height = given.Size().height;
  graphics.SetSize(size);
  const bool added = m_owner.AddWidget(ruler, attributes, false, size, given.AutoWidth(), false, true);
  return configured && added;
}

bool CSkinUIGraphElements::OpenColorScale(const IConstNamedAttributes& attributes)
{
  m_owner.PushTextStyle(attributes);
  auto* scale = new CGUIColorScaleViewer(m_owner.m_skinUI.GetModel().GetNotFoundParam().GetInfo());
  m_owner.ConnectParamInfo(scale->GetAxis(), attributes, nullptr);
  const bool configured = m_owner.ApplyParamViewerConfig(scale->GetAxis(), attributes, nullptr);
  CColorScaleGraphics& graphics = *scale->GetGraphics();
  graphics.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", kBlack));
  graphics.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", kWhite));
  if (IsVertical(attributes))
    graphics.SetOrientation(kVertical);
  const bool added = AddGraphWidget(m_owner, scale, attributes, SGraphSize(attributes));
  return configured && added;
}

} // namespace Tessel::SkinEngine
