#pragma once

#include <memory>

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
// parameter then announces every write.
template <typename Value, typename Target, typename Getter, typename Setter>
ParamWrapper* MakeParam(Target& target, Getter getter, Setter setter, Core::IEventProvider* changed,
                        const Objects::CParamInfo& info)
{
  auto* wrapper = new TCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, Value, Value,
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

// The info of a published pixel count: real, 0 up to 2^31 pixels.
inline Objects::CParamInfo PixelCountInfo(const char* name)
{
  Objects::CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(2147483648.0f);
  info.SetType(2);
  return info;
}

// A drawer's extra pixels along one axis (getter), read-only, changed with
// the drawer's extra-pixels event.
template <typename Drawer>
std::unique_ptr<ConstParamWrapper> MakeExtraPixels(Drawer& drawer, float (Drawer::*getter)() const, const char* name)
{
  return std::unique_ptr<ConstParamWrapper>(
    MakeConstParam<float>(drawer, getter, &drawer.GetExtraPixelsChangedEvent(), PixelCountInfo(name)));
}

} // namespace Tessel::DataModel::PublishedProperties
