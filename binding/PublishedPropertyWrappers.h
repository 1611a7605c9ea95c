#pragma once

#include "binding/TCaptureValueWrapper.h"
#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/IEventProvider.h"

// The parameters through which properties of model objects and widgets are
// published (switches, refresh periods, pauses, counts, extra pixels): a
// wrapper over one getter (and setter) of the target, described by a copy of
// the given info. The caller owns the wrapper.
namespace Tessel::DataModel::PublishedProperties {

using ParamWrapper = TICaptureObjectWrapper<float, Objects::IConstParamInfo>;
using ConstParamWrapper = TIConstCaptureObjectWrapper<float, Objects::IConstParamInfo>;

// A read-write parameter over the Value property of target, with info; a
// null event means the property tells nobody of its changes, and the
// parameter then announces every write. The setter takes SetterValue (an
// int for an enumerated property).
template <typename Value, typename SetterValue = Value, typename Target, typename Getter, typename Setter>
ParamWrapper* MakeParam(Target& target, Getter getter, Setter setter, Core::IEventProvider* changed,
                        const Objects::CParamInfo& info)
{
  auto* wrapper = new TCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, Value, SetterValue,
                                           Core::IEventProvider>(&target, getter, setter, nullptr, nullptr, changed,
                                                                 nullptr, nullptr);
  wrapper->GetConfigurableInfo().CopyFrom(info);
  return wrapper;
}

// The same, read-only.
template <typename Value, typename Target, typename Getter>
ConstParamWrapper* MakeConstParam(Target& target, Getter getter, Core::IEventProvider* changed,
                                  const Objects::CParamInfo& info)
{
  auto* wrapper =
    new TConstCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, Value,
                                  Core::IEventProvider>(&target, getter, changed, nullptr, nullptr);
  wrapper->GetConfigurableInfo().CopyFrom(info);
  return wrapper;
}

} // namespace Tessel::DataModel::PublishedProperties
