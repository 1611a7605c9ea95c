/*
 * Draw ignores the area it is given and returns without painting.
 */
#include "rtas/TesselExt/RTASPlugin/CRTASPluginView.h"

namespace TesselExt::RTASPlugin {

void CRTASPluginView::Draw(const Tessel::Platform::HostLibrary::SViewRect&)
{
}

} // namespace TesselExt::RTASPlugin
