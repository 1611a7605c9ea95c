/*
 * Builds the tool tips of a skin: one that shows a bound or fixed string, and one that shows a
 * parameter's value. Both open methods run the same steps: create the tip, give it its content,
 * register it with the skin UI, apply the shared look, then queue its window for opening.
 * ApplyTooltipAttributes takes the common base class, so one routine styles each kind. The base
 * font is kept between calls and is the only state held here besides the build context.
 */
#include "Tessel/SkinEngine/UI/CSkinUITooltipElements.h"

#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CRGBColor.h"
#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/SystemFonts.h"
#include "gui/native/GUI/CTooltip.h"
#include "widgets/CGUISysParamTooltip.h"
#include "widgets/CGUISysStringTooltip.h"

namespace Tessel::SkinEngine {

namespace {

bool IsBalloon(const Containers::IConstNamedAttributes& attributes)
{
  return Containers::IsAttributeEqual(attributes, "tip_style", "balloon");
}

} // namespace

// Constructor and destructor are defined here, where CFont is complete: the header only declares
// it, and the unique_ptr member needs the full type to delete it.
CSkinUITooltipElements::CSkinUITooltipElements(CSkinUIBuildContext& context) : m_context(context)
{
}

CSkinUITooltipElements::~CSkinUITooltipElements() = default;

void CSkinUITooltipElements::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  const Core::CRGBColor black(0, 0, 0);
  tooltip.SetBackgroundColor(Containers::GetColorAttribute(attributes, "background_color", black));
  tooltip.SetTextColor(Containers::GetColorAttribute(attributes, "text_color", black));
  // -1 is what the tip receives when the attribute is absent or gives no number; 0 is passed on as
  // a written value.
  tooltip.SetDelay(Containers::GetIntAttribute(attributes, "delay_ms", -1));
  tooltip.SetShowTime(Containers::GetIntAttribute(attributes, "show_time_ms", -1));
  tooltip.SetShowOnClick(Containers::IsAttributeEqual(attributes, "show_on_click", "true"));

  // The base font is made on the first call and reused by later ones. Each tip then starts its own
  // shared font from it, and relative sizes in the font attributes refer to that default font, not
  // to the previous tip's.
  if (m_tooltipFont == nullptr)
    m_tooltipFont = std::make_unique<Graphics::CFont>(Graphics::GetDefaultFontDescription());
  Graphics::CSharedFont font(Graphics::CFontManager::GetInstance(), *m_tooltipFont);
  CSkinUITextStyles::ApplyFontAttributes(font, attributes);
  tooltip.SetFont(font);
}

bool CSkinUITooltipElements::OpenTooltip(const Containers::IConstNamedAttributes& attributes)
{
  const bool balloon = IsBalloon(attributes);
  GUI::Widgets::CTooltipBase* tooltip = nullptr;
  // The presence of "string_id" alone decides the kind. An element that has both "string_id" and
  // "text" becomes a string tip, and its "text" is not read.
  if (attributes.GetValue("string_id") != nullptr)
  {
    // The tip starts on the model's not-found string, so it has a valid string to refer to until
    // the connector is bound to the one that "string_id" names.
    auto* stringTooltip =
      new DataModel::GUIWidgets::CGUISysStringTooltip(m_context.GetSkinUI().GetModel().GetNotFoundString(), balloon);
    m_context.GetModelBindings().ConnectConstString(stringTooltip->GetConnector(), attributes, nullptr);
    tooltip = stringTooltip;
  }
  else
  {
    auto* textTooltip = new GUI::Widgets::CTooltip(balloon);
    textTooltip->SetText(attributes.GetValue("text"));
    tooltip = textTooltip;
  }
  m_context.GetSkinUI().RegisterNativeWidget(tooltip);
  // The look is set before the window is queued, so the tip already has its colours, times and
  // font when the queued open runs.
  ApplyTooltipAttributes(*tooltip, attributes);
  m_context.QueueWindowOpen(*tooltip);
  return true;
}

bool CSkinUITooltipElements::OpenParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
  // As with the string tip, the model's not-found parameter stands in until the connector is bound
  // to the real one.
  auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(m_context.GetSkinUI().GetModel().GetNotFoundParam(),
                                                                 IsBalloon(attributes));
  m_context.GetModelBindings().ConnectConstParam(tooltip->GetConnector(), attributes);
  m_context.GetSkinUI().RegisterNativeWidget(tooltip);
  ApplyTooltipAttributes(*tooltip, attributes);
  // An invalid format is reported there and leaves the format as it was.
  m_context.GetModelFactory().ParseValueFormatAttributes(tooltip->GetConverter(), attributes);
  m_context.QueueWindowOpen(*tooltip);
  return true;
}

} // namespace Tessel::SkinEngine
