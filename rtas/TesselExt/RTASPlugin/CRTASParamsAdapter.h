#pragma once

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "rtas/TesselExt/RTASPlugin/CRTASParamAdapter.h"

namespace TesselExt::RTASPlugin {

// The input parameter adapters of an effect process (the bypass first), seen
// by the framework as a vector of capture parameters. Sized and filled once
// (FillParamAdapters); destroying it destroys the adapters.
class CRTASParamsAdapter
  : public Tessel::CoreUtilities::TDynamicCollection<
      CRTASParamAdapter, Tessel::DataModel::TICaptureObject<float, Tessel::DataModel::Objects::IConstParamInfo>,
      Tessel::Containers::TIVector<
        Tessel::DataModel::TICaptureObject<float, Tessel::DataModel::Objects::IConstParamInfo>>,
      Tessel::Core::TNCDynamicVector<CRTASParamAdapter>>
{
public:
  CRTASParamsAdapter() = default;
  CRTASParamsAdapter(const CRTASParamsAdapter&) = delete;
  CRTASParamsAdapter& operator=(const CRTASParamsAdapter&) = delete;

  CRTASParamAdapter& GetAdapter(int index) { return GetVector()[index]; }
  const CRTASParamAdapter& GetAdapter(int index) const { return GetVector()[index]; }
};

} // namespace TesselExt::RTASPlugin
