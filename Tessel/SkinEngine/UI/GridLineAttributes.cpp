/*
 * Sets the colours, pens and subdivision counts of a grid's lines from its attributes, writing
 * every setting so that absent attributes give defaults.
 */
#include "Tessel/SkinEngine/UI/GridLineAttributes.h"

#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "widgets/CGridGraphics.h"

namespace Tessel::SkinEngine {

void ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                             const Containers::IConstNamedAttributes& attributes, Core::CRGBColor textColor)
{
  graphics.SetOriginColor(Containers::GetColorAttribute(attributes, "origin_color", textColor));
  // Pens have no fallback chain as colours do: an absent pen style is solid, whatever the other
  // lines use.
  graphics.SetOriginPenStyle(CSkinUITextStyles::GetPenStyleAttribute(attributes, "origin_pen_style"));
  // Kept because it is also the fallback for the subdivisions: with only "color" written, they
  // follow it while the origin keeps the text colour.
  const Core::CRGBColor color = Containers::GetColorAttribute(attributes, "color", textColor);
  graphics.SetColor(color);
  graphics.SetPenStyle(CSkinUITextStyles::GetPenStyleAttribute(attributes, "pen_style"));
  graphics.SetSubdivColor(Containers::GetColorAttribute(attributes, "subdiv_color", color));
  graphics.SetSubdivPenStyle(CSkinUITextStyles::GetPenStyleAttribute(attributes, "subdiv_pen_style"));
  graphics.SetXSubdivCount(Containers::GetIntAttribute(attributes, "x_subdiv_count", 0));
  graphics.SetYSubdivCount(Containers::GetIntAttribute(attributes, "y_subdiv_count", 0));
}

} // namespace Tessel::SkinEngine
