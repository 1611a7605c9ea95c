/*
 * Resizes the collection first, then binds adapters by index: with firstControlNumber 2, adapter 0
 * serves control 2 and adapter 1 control 3. Null infos count as zero parameters.
 */
#include "rtas/TesselExt/RTASPlugin/FillParamAdapters.h"

namespace TesselExt::RTASPlugin {

void FillParamAdapters(Tessel::Core::TNCDynamicVector<CRTASParamAdapter>& adapters,
                       Tessel::Platform::HostLibrary::CEffectProcess* process, CRTASParamAdapter::ParamInfos* infos,
                       int32_t firstControlNumber)
{
  const int count = infos != nullptr ? infos->GetCount() : 0;
  adapters.SetSize(count, true);
  for (int i = 0; i < count; ++i)
    adapters[i].Setup(firstControlNumber + i, i, process, infos);
}

} // namespace TesselExt::RTASPlugin
