/*
 * Gives the base the address of the held text, which SetText later changes in place.
 */
#include "gui/native/GUI/CTooltip.h"

namespace Tessel::GUI::Widgets {

CTooltip::CTooltip(bool /*balloon*/) : THolder(""), CTooltipBase(&GetHeld()) {}

void CTooltip::SetText(const char* text)
{
  GetHeld().SetValue(text);
}

} // namespace Tessel::GUI::Widgets
