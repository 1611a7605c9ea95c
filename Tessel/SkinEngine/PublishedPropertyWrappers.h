#pragma once

#include "audio/Plugin/SkinModelObjectTypes.h"
#include "binding/TCaptureValueWrapper.h"
#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"

// The parameters through which the model factory publishes properties of the
// objects it builds (switches, refresh periods, pauses, counts, "alive").
namespace Tessel::SkinEngine::PublishedProperties {

// A read-write parameter over the Value property of target, with info; a
// null event means the property tells nobody of its changes, and the
// parameter then announces every write.
template <typename Value, typename Target, typename Getter, typename Setter>
IParamWrapper* MakeParam(Target& target, Getter getter, Setter setter, Core::IEventProvider* changed,
                         const DataModel::Objects::CParamInfo& info)
{
  auto* wrapper =
    new DataModel::TCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
                                        Value, Value, Core::IEventProvider>(&target, getter, setter, nullptr, nullptr,
                                                                            changed, nullptr, nullptr);
  wrapper->GetConfigurableInfo().CopyFrom(info);
  return wrapper;
}

// The same, read-only.
template <typename Value, typename Target, typename Getter>
IConstParamWrapper* MakeConstParam(Target& target, Getter getter, Core::IEventProvider* changed,
                                   const DataModel::Objects::CParamInfo& info)
{
  auto* wrapper = new DataModel::TConstCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo,
                                                           DataModel::Objects::CParamInfo, Value,
                                                           Core::IEventProvider>(&target, getter, changed, nullptr,
                                                                                 nullptr);
  wrapper->GetConfigurableInfo().CopyFrom(info);
  return wrapper;
}

} // namespace Tessel::SkinEngine::PublishedProperties
