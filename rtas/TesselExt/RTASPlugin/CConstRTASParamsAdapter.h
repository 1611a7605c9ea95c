#pragma once

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "rtas/TesselExt/RTASPlugin/CRTASParamAdapter.h"

namespace TesselExt::RTASPlugin {

// The output parameter adapters of an effect process, seen by the framework
// as a vector of read-only capture parameters: only the effect process writes
// them (SetValue or SetOutputValue). Sized and filled once
// (FillParamAdapters); destroying it destroys the adapters.
class CConstRTASParamsAdapter
  : public Tessel::CoreUtilities::TDynamicCollection<
      CRTASParamAdapter, Tessel::DataModel::TIConstCaptureObject<float, Tessel::DataModel::Objects::IConstParamInfo>,
      Tessel::Containers::TIVector<
        Tessel::DataModel::TIConstCaptureObject<float, Tessel::DataModel::Objects::IConstParamInfo>>,
      Tessel::Core::TNCDynamicVector<CRTASParamAdapter>>
{
public:
  CConstRTASParamsAdapter() = default;
  CConstRTASParamsAdapter(const CConstRTASParamsAdapter&) = delete;
  CConstRTASParamsAdapter& operator=(const CConstRTASParamsAdapter&) = delete;

  CRTASParamAdapter& GetAdapter(int index) { return GetVector()[index]; }
  const CRTASParamAdapter& GetAdapter(int index) const { return GetVector()[index]; }
};

} // namespace TesselExt::RTASPlugin
