#pragma once

#include <cstdint>

#include "foundation/Core/TNCDynamicVector.h"
#include "rtas/TesselExt/RTASPlugin/CRTASParamAdapter.h"

namespace TesselExt::RTASPlugin {

// Sizes adapters to the parameter infos (none for null infos) and sets
// adapter i up for control firstControlNumber + i of process and parameter
// i. Meant for a collection's one filling: the earlier adapters are dropped.
void FillParamAdapters(Tessel::Core::TNCDynamicVector<CRTASParamAdapter>& adapters,
                       Tessel::Platform::HostLibrary::CEffectProcess* process, CRTASParamAdapter::ParamInfos* infos,
                       int32_t firstControlNumber);

} // namespace TesselExt::RTASPlugin
