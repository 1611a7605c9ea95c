#pragma once

#include <type_traits>

#include "Tessel/SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

// The word that names a kind of object in the lookup messages that a skin
// author reads.
template <typename X>
constexpr const char* ObjectKindText()
{
  if constexpr (std::is_same_v<X, DataModel::Objects::IConstParamInfo>)
    return "parameter info";
  else if constexpr (std::is_same_v<X, IParamObject>)
    return "parameter";
  else if constexpr (std::is_same_v<X, ICurveObject>)
    return "curve";
  else if constexpr (std::is_same_v<X, ISurfaceObject>)
    return "surface";
  else if constexpr (std::is_same_v<X, IStringObject>)
    return "string";
  else if constexpr (std::is_same_v<X, DataModel::ICollection>)
    return "collection";
  else if constexpr (std::is_same_v<X, IConstParamObject>)
    return "read only parameter";
  else if constexpr (std::is_same_v<X, IConstCurveObject>)
    return "read only curve";
  else if constexpr (std::is_same_v<X, IConstSurfaceObject>)
    return "read only surface";
  else if constexpr (std::is_same_v<X, IConstStringObject>)
    return "read only string";
  else if constexpr (std::is_same_v<X, DataModel::IConstCollection>)
    return "read only collection";
  else if constexpr (std::is_same_v<X, DataModel::Objects::IConstAction>)
    return "action";
  else
    static_assert(!std::is_same_v<X, X>, "no object is looked up by identifier as this interface");
}

// The object registered under the identifier, as X; null when there is none
// or when it is of another kind. With report set and a log on the
// dictionary, either failure is logged as an error:
//   "<id>: Unknown identifier (object does not exist)."
//   "<id>: Unknown <kind> identifier (wrong object type)."
template <typename X>
X* FindObjectById(ISkinDynamicObjectsDictionary& dictionary, const char* identifier, bool report)
{
  Runtime::IDynamicObject* object = dictionary.FindObject(identifier);
  X* found = FindInterface<X>(object);
  CoreUtilities::CMemMessageLog* log = dictionary.GetMessageLog();
  if (found == nullptr && report && log != nullptr)
  {
    log->LogComposed(CoreUtilities::CMemMessageLog::kError, [identifier, object] {
      Core::CCharString text(identifier);
      if (object == nullptr)
        text.Append(": Unknown identifier (object does not exist).");
      else
      {
        text.Append(": Unknown ");
        text.Append(ObjectKindText<X>());
        text.Append(" identifier (wrong object type).");
      }
      return text;
    });
  }
  return found;
}

} // namespace Tessel::SkinEngine
