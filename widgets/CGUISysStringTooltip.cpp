/*
 * Base order matters: the holder builds the viewer before the tip base receives its address.
 */
#include "widgets/CGUISysStringTooltip.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(StringObject& string, bool) : THolder(string), CTooltipBase(&GetHeld()) {}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace Tessel::DataModel::GUIWidgets
