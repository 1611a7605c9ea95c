#pragma once

#include <memory>

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::Graphics {
class CFont;
} // namespace Tessel::Graphics

namespace Tessel::GUI::Widgets {
class CTooltipBase;
} // namespace Tessel::GUI::Widgets

namespace Tessel::SkinEngine {

// TOOLTIP and PARAM_TOOLTIP: tool tips of the widget that holds them.
//
// Ownership: the tool-tip font, made on the first tip.
//
// Threads: the GUI thread, which builds skins.
class CSkinUITooltipElements
{
public:
  explicit CSkinUITooltipElements(CSkinUIBuildContext& context);
  ~CSkinUITooltipElements();
  CSkinUITooltipElements(const CSkinUITooltipElements&) = delete;
  CSkinUITooltipElements& operator=(const CSkinUITooltipElements&) = delete;

  // Tool tips, registered with the skin UI and attached to the current
  // parent when the widgets are built. Colours, delay, show time,
  // show-on-click and the font (the tool-tip font changed by the font
  // attributes) are handed to the tip.
  void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Containers::IConstNamedAttributes& attributes);
  // TOOLTIP: the string of "string_id" (bound after the link phase), else
  // the fixed "text".
  bool OpenTooltip(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TOOLTIP: the value text of "param_id" in the element's value
  // format.
  bool OpenParamTooltip(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
  // The base of every tip's font, from the default description.
  std::unique_ptr<Graphics::CFont> m_tooltipFont;
};

} // namespace Tessel::SkinEngine
