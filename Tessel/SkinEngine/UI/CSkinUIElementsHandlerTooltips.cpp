/*
 * Makes the tooltips of TOOLTIP and PARAM_TOOLTIP, whose text comes from a model string, a fixed
 * attribute or a parameter. Both open handlers keep one order: create the tooltip, connect its
 * data, register it with the skin UI, apply the shared attributes and queue its opening last. Both
 * return true whatever the connection or the format gave.
 */
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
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

void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  const Core::CRGBColor black(0, 0, 0);
  tooltip.SetBackgroundColor(Containers::GetColorAttribute(attributes, "background_color", black));
  tooltip.SetTextColor(Containers::GetColorAttribute(attributes, "text_color", black));
  tooltip.SetDelay(Containers::GetIntAttribute(attributes, "delay_ms", -1));
  tooltip.SetShowTime(Containers::GetIntAttribute(attributes, "show_time_ms", -1));
  tooltip.SetShowOnClick(Containers::IsAttributeEqual(attributes, "show_on_click", "true"));

  // Made for the first tooltip and kept, so that later ones start from the same description. The
  // element's font attributes go to the local shared font below.
  if (m_tooltipFont == nullptr)
    m_tooltipFont = std::make_unique<Graphics::CFont>(Graphics::GetDefaultFontDescription());
  Graphics::CSharedFont font(Graphics::CFontManager::GetInstance(), *m_tooltipFont);
  ApplyFontAttributes(font, attributes);
  tooltip.SetFont(font);
}

bool CSkinUIElementsHandler::OpenTooltip(const Containers::IConstNamedAttributes& attributes)
{
  const bool balloon = IsBalloon(attributes);
  GUI::Widgets::CTooltipBase* tooltip = nullptr;
  // The presence of "string_id" decides, even when it is empty; "text" is then not read.
  if (attributes.GetValue("string_id") != nullptr)
  {
    auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(m_skinUI.GetModel().GetNotFoundString(),
                                                                          balloon);
    ConnectConstString(stringTooltip->GetConnector(), attributes, nullptr);
    tooltip = stringTooltip;
  }
  else
  {
    auto* textTooltip = new GUI::Widgets::CTooltip(balloon);
    textTooltip->SetText(attributes.GetValue("text"));
    tooltip = textTooltip;
  }
  m_skinUI.RegisterNativeWidget(tooltip);
  ApplyTooltipAttributes(*tooltip, attributes);
  // Queued once the colours, times and font are set, so the window opens with them in place.
  QueueWindowOpen(*tooltip);
  return true;
}

bool CSkinUIElementsHandler::OpenParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
  // Starts on the model's not-found parameter; the connection on the next line binds it to the one
  // the attributes name.
  auto* tooltip =
    new DataModel::GUIWidgets::CGUISysParamTooltip(m_skinUI.GetModel().GetNotFoundParam(), IsBalloon(attributes));
  ConnectConstParam(tooltip->GetConnector(), attributes);
  m_skinUI.RegisterNativeWidget(tooltip);
  ApplyTooltipAttributes(*tooltip, attributes);
  // An invalid format is reported there and leaves the format as it was.
  m_modelFactory.ParseValueFormatAttributes(tooltip->GetConverter(), attributes);
  // Comes after the format, so the first text shown can already use it.
  QueueWindowOpen(*tooltip);
  return true;
}

} // namespace Tessel::SkinEngine
