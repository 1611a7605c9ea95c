#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tessel::SkinEngine {

// TOOLTIP and PARAM_TOOLTIP: tool tips of the widget that holds them.
class CSkinUITooltipElements
{
public:
  explicit CSkinUITooltipElements(CSkinUIElementsHandler& owner) : m_owner(owner) {}
  CSkinUITooltipElements(const CSkinUITooltipElements&) = delete;
  CSkinUITooltipElements& operator=(const CSkinUITooltipElements&) = delete;

  // Tool tips, registered with the
  // skin UI and attached to the current parent when the widgets are built.
  // Colours, delay, show time, show-on-click and the font (the handler's
  // tool-tip font changed by the font attributes) are handed to the tip.
  void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Containers::IConstNamedAttributes& attributes);
  // TOOLTIP: the string of "string_id" (bound after the link phase), else
  // the fixed "text".
  bool OpenTooltip(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TOOLTIP: the value text of "param_id" in the element's value
  // format.
  bool OpenParamTooltip(const Containers::IConstNamedAttributes& attributes);

private:

  CSkinUIElementsHandler& m_owner;
};

} // namespace Tessel::SkinEngine
