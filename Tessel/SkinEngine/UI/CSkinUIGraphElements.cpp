/*
 * Builds the curve graph, grid, ruler and colour scale of a skin from the attributes of one
 * element. Each open method pushes the element's text style, creates its widget on a not-found
 * placeholder of the model, connects it by identifier through the model bindings, configures its
 * viewer and drawer, and hands it to the layout. The style goes first because the default colours
 * and the ruler's font are read from the current style. Failures are gathered in flags instead of
 * returned at once, so the insertion is reached whatever failed before it. None of the methods
 * pops the style again.
 */
#include "Tessel/SkinEngine/UI/CSkinUIGraphElements.h"

#include <string>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/GridLineAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "Tessel/SkinEngine/UI/SGraphSize.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CSharedFont.h"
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

// Orientation codes shared by the ruler and the colour scale drawers.
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
constexpr float kDefaultSampleRate = 1.0f;

const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

// Only the exact word counts: a misspelt orientation reads as not vertical.
bool IsVertical(const IConstNamedAttributes& attributes)
{
  return Containers::IsAttributeEqual(attributes, "orientation", "vertical");
}

// Binds and configures a grid axis when its identifier is present, a
// refused configuration clearing configured; false when it is absent.
bool SetUpGridAxis(CSkinUIBuildContext& context, DataModel::Controls::CParamViewerConfig& axis,
                   const IConstNamedAttributes& attributes, const char* prefix, bool& configured)
{
  // The identifier alone decides. With the prefix "x_" the name looked up is "x_param_info_id"; if
  // it is absent, the other "x_" viewer attributes are not applied either. The temporary string
  // lives until the end of the condition, long enough for the look-up.
  if (attributes.GetValue((std::string(prefix) + "param_info_id").c_str()) == nullptr)
    return false;
  context.GetModelBindings().ConnectParamInfo(axis, attributes, prefix);
  // The right side of &= runs even when configured is already false, so a refused x axis does not
  // stop the y axis from being set up.
  configured &= context.GetWidgetAttributes().ApplyParamViewerConfig(axis, attributes, prefix);
  // True says that the identifier was there, not that the configuration was accepted; that answer
  // is in configured.
  return true;
}

} // namespace

bool CSkinUIGraphElements::OpenCurveGraph(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  // The viewer needs a curve from its construction on, so it starts on the model's placeholder
  // until the binding made next replaces it.
  auto* graph = new CGUICurveViewer(m_context.GetSkinUI().GetModel().GetNotFoundCurve());
  m_context.GetModelBindings().ConnectConstCurve(graph->GetConnector(), attributes, nullptr);
  // The result is kept for the return value only; the drawer is still set up after a refusal.
  const bool configured =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(graph->GetViewer(), attributes, nullptr);

  CCurveGraphics& graphics = *graph->GetGraphics();
  // The fallback is the colour of the style pushed above, so a text colour set on this very
  // element also colours its curve.
  graphics.SetColor(Containers::GetColorAttribute(attributes, "color", m_context.GetCurrentTextColor()));
  graphics.SetPenStyle(CSkinUITextStyles::GetPenStyleAttribute(attributes, "pen_style"));
  // Any value other than "bargraph" gives a line graph.
  const bool bars = Containers::IsAttributeEqual(attributes, "graph_style", "bargraph");
  graphics.SetGraphStyle(bars ? CCurveGraphics::kBarGraph : CCurveGraphics::kLineGraph);
  graphics.SetAntiAlias(!Containers::IsAttributeEqual(attributes, "anti_alias", "false"));
  graphics.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", kDefaultSampleRate));

  const SGraphSize size(attributes);
  // Each property is tried, whatever the others gave.
  const bool pixels = PublishExtraPixels(m_context, graphics, attributes, &CurveGraphPublishedParams::MakeXExtraPixels,
                                         &CurveGraphPublishedParams::MakeYExtraPixels);
  // The maker's result is released from its owner here, which makes PublishProperty responsible
  // for the object. The lambda holds the drawer by reference, so it must not outlive the widget.
  const bool antiAlias = PublishProperty(m_context, attributes, nullptr, "anti_alias", [&graphics](const char* name) {
    return CurveGraphPublishedParams::MakeAntiAlias(graphics, name).release();
  });
  // Each step is stored in a flag before the flags are joined. Were the calls written straight
  // into the && chain, the first failure would skip the rest, insertion included.
  const bool added = AddGraphWidget(m_context, graph, attributes, size);
  return configured && pixels && antiAlias && added;
}

bool CSkinUIGraphElements::OpenGrid(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  // Both axes start on the same placeholder info; an axis that gets connected leaves it
  // independently of the other.
  DataModel::Objects::IConstParamInfo& notFound = m_context.GetSkinUI().GetModel().GetNotFoundParam().GetInfo();
  auto* grid = new CGUIGrid(notFound, notFound);
  CGridGraphics& graphics = *grid->GetGraphics();

  // An axis without its identifier keeps the placeholder and draws no lines.
  bool configured = true;
  // An element with "x_param_info_id" only binds x here, then has its y lines switched off below,
  // and gives no warning since one axis is enough.
  const bool hasX = SetUpGridAxis(m_context, grid->GetXAxis(), attributes, "x_", configured);
  if (!hasX)
    graphics.SetDrawXLines(false);
  const bool hasY = SetUpGridAxis(m_context, grid->GetYAxis(), attributes, "y_", configured);
  if (!hasY)
    graphics.SetDrawYLines(false);
  if (!hasX && !hasY)
  {
    // Both the parser and the element name may be null, and a std::string must not be built from
    // null, hence the fixed name as a fallback.
    const char* element = m_context.GetParser() != nullptr ? m_context.GetParser()->GetCurrentElementName() : nullptr;
    m_context.LogMessage(CoreUtilities::CMemMessageLog::kWarning,
                         std::string(element != nullptr ? element : "GRID") +
                           ", not connected to any parameter information (x or y)");
  }

  ApplyGridLineAttributes(graphics, attributes, m_context.GetCurrentTextColor());

  const SGraphSize size(attributes);
  const bool published = PublishExtraPixels(m_context, graphics, attributes, &GridPublishedParams::MakeXExtraPixels,
                                            &GridPublishedParams::MakeYExtraPixels);
  const bool added = AddGraphWidget(m_context, grid, attributes, size);
  return configured && published && added;
}

bool CSkinUIGraphElements::OpenRuler(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* ruler = new CGUIRuler(m_context.GetSkinUI().GetModel().GetNotFoundParam().GetInfo());
  m_context.GetModelBindings().ConnectParamInfo(ruler->GetAxis(), attributes, nullptr);
  // The null prefix means plain attribute names, as the ruler has one axis; the grid needs "x_"
  // and "y_" to tell its two apart.
  const bool configured = m_context.GetWidgetAttributes().ApplyParamViewerConfig(ruler->GetAxis(), attributes, nullptr);
  CGUIRulerGraphics& graphics = *ruler->GetGraphics();
  // A format refused is reported by the reader and leaves the default one;
  // the ruler is built all the same.
  m_context.GetModelFactory().ParseValueFormatAttributes(graphics.GetLabelConverter(), attributes);

  graphics.SetColor(Containers::GetColorAttribute(attributes, "color", m_context.GetCurrentTextColor()));
  // Only the margin and alignment of the ruler's own orientation count.
  const bool vertical = IsVertical(attributes);
  graphics.SetOrientation(vertical ? kVertical : kHorizontal);
  // The common margin serves as default for the oriented one. With margin 4 and v_margin 10, a
  // vertical ruler gets 10 and a horizontal one 4, as v_margin is not read for it.
  const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
  graphics.SetMargin(Containers::GetIntAttribute(attributes, vertical ? "v_margin" : "h_margin", margin));
  graphics.SetTextCentered(
    Containers::IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
  // The font has to be set before the height is fitted, since the height follows from the labels
  // drawn in it.
  graphics.SetFont(m_context.GetCurrentFont());
  graphics.FitHeightToLabels();

  // The labels fix the height unless the skin gives one; the layout never
  // stretches it.
  const SGraphSize given(attributes);
  // Starts from the fitted size and replaces only the sides the skin gives. With labels fitted to
  // a height of 14 and a width of 200 given, the ruler becomes 200 by 14.
  Core::C2DSize size = graphics.GetSize();
  if (!given.AutoWidth())
    size.width = given.Size().width;
  if (!given.AutoHeight())
    size.height = given.Size().height;
  graphics.SetSize(size);
  // An open width is left to the layout, while the flag for the height is false even when the skin
  // gives none, which keeps the fitted height.
  const bool added = m_context.GetLayout().AddWidget(ruler, attributes, false, size, given.AutoWidth(), false, true);
  return configured && added;
}

bool CSkinUIGraphElements::OpenColorScale(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  auto* scale = new CGUIColorScaleViewer(m_context.GetSkinUI().GetModel().GetNotFoundParam().GetInfo());
  m_context.GetModelBindings().ConnectParamInfo(scale->GetAxis(), attributes, nullptr);
  const bool configured = m_context.GetWidgetAttributes().ApplyParamViewerConfig(scale->GetAxis(), attributes, nullptr);
  CColorScaleGraphics& graphics = *scale->GetGraphics();
  graphics.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", kBlack));
  graphics.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", kWhite));
  // The drawer's own default orientation stands unless the skin asks for a vertical scale.
  if (IsVertical(attributes))
    graphics.SetOrientation(kVertical);
  const bool added = AddGraphWidget(m_context, scale, attributes, SGraphSize(attributes));
  return configured && added;
}

} // namespace Tessel::SkinEngine
