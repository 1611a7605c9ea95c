#pragma once

#include <type_traits>

#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/Runtime/CDynamicObject.h"
#include "foundation/Runtime/InterfaceGUIDs.h"

namespace Tessel::Core {
class IRefreshTime;
class IValueChangedEventProvider;
} // namespace Tessel::Core

namespace Tessel::DataModel {
class IConstCollection;
class ICollection;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class IConstAction;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

// The identifier under which a dynamic object offers each interface of a
// model object: the one table that registration and lookup share.
template <typename I>
constexpr const char* ModelInterfaceId()
{
  namespace Ids = Runtime::InterfaceGUIDs;
  if constexpr (std::is_same_v<I, Core::IValueChangedEventProvider>)
    return Ids::kIValueChangedEventProvider;
  else if constexpr (std::is_same_v<I, Core::IRefreshTime>)
    return Ids::kIRefreshTime;
  else if constexpr (std::is_same_v<I, DataModel::Objects::IConstParamInfo>)
    return Ids::kIConstParamInfo;
  else if constexpr (std::is_same_v<I, DataModel::Objects::IConstAction>)
    return Ids::kIConstAction;
  else if constexpr (std::is_same_v<I, IConstParamObject>)
    return Ids::kIConstCaptureParam;
  else if constexpr (std::is_same_v<I, IParamObject>)
    return Ids::kICaptureParam;
  else if constexpr (std::is_same_v<I, IConstCurveObject>)
    return Ids::kIConstCaptureCurve;
  else if constexpr (std::is_same_v<I, ICurveObject>)
    return Ids::kICaptureCurve;
  else if constexpr (std::is_same_v<I, IConstSurfaceObject>)
    return Ids::kIConstCaptureSurface;
  else if constexpr (std::is_same_v<I, ISurfaceObject>)
    return Ids::kICaptureSurface;
  else if constexpr (std::is_same_v<I, IConstStringObject>)
    return Ids::kIConstCaptureString;
  else if constexpr (std::is_same_v<I, IStringObject>)
    return Ids::kICaptureString;
  else if constexpr (std::is_same_v<I, DataModel::IConstCollection>)
    return Ids::kIConstCollection;
  else if constexpr (std::is_same_v<I, DataModel::ICollection>)
    return Ids::kICollection;
  else
    static_assert(!std::is_same_v<I, I>, "model objects are never offered under this interface");
}

// Offers the object as I, without owning it. False when I is offered already.
template <typename I>
bool OfferInterface(Runtime::CDynamicObject& dynamicObject, I* object)
{
  return dynamicObject.AddInterface(new Core::TOwnership<I>(object, 0), ModelInterfaceId<I>());
}

// The object's interface I, or null (also for a null object).
template <typename I>
I* FindInterface(Runtime::IDynamicObject* dynamicObject)
{
  return dynamicObject != nullptr ? static_cast<I*>(dynamicObject->GetInterface(ModelInterfaceId<I>())) : nullptr;
}

template <typename I>
const I* FindInterface(const Runtime::IDynamicObject* dynamicObject)
{
  return dynamicObject != nullptr ? static_cast<const I*>(dynamicObject->GetInterface(ModelInterfaceId<I>()))
                                  : nullptr;
}

} // namespace Tessel::SkinEngine
