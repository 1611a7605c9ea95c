/*
 * The holder base comes first, so the viewer exists when the tip base takes its address.
 */
#include "widgets/CGUISysParamTooltip.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Param& param, bool) : THolder(param), CTooltipBase(&GetHeld()) {}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Tessel::DataModel::GUIWidgets
