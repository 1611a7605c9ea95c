#pragma once

#include <memory>

#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/IVoid.h"
#include "foundation/Runtime/IDynamicObject.h"
#include "foundation/Runtime/TTypeInfo.h"

namespace Tessel::Runtime {

// The dynamic object: a map from interface identifier to a holder of the
// interface pointer (a Core::TOwnership, which owns the interface object or
// not). The dynamic object always owns the holders. It is filled once, right
// after construction, and only read afterwards, on the thread of the model
// that holds it.
//
// Typical filling: one TOwnership<I>(object, 0) per interface I that the
// object implements, under I's identifier; deleting the dynamic object then
// leaves the object alive.
class CDynamicObject : public virtual IDynamicObject
{
public:
  CDynamicObject();
  ~CDynamicObject() override;
  CDynamicObject(const CDynamicObject&) = delete;
  CDynamicObject& operator=(const CDynamicObject&) = delete;

  // Takes over the holder. False when the identifier is already present (or
  // the holder is null): the new holder is deleted at once, with the object
  // it owns, and the first registration stays.
  bool AddInterface(Core::IVoid* holder, const char* interfaceId);

  const IRTTypeInfo& GetTypeInfo() const override;
  void* GetInterface(const char* interfaceId) override;
  const void* GetInterface(const char* interfaceId) const override;

private:
  const Core::IVoid* FindHolder(const char* interfaceId) const;

  Containers::TTextKeyMap<std::unique_ptr<Core::IVoid>> m_interfaces;
};

// "CDynamicObject" with its class GUID. Dynamic objects are only made with
// their constructor: no object factory is registered for the class.
template <>
class TTypeInfo<CDynamicObject> : public IRTTypeInfo
{
public:
  const char* GetName() const override;
  const char* GetGUID() const override;

  static const TTypeInfo& GetInstance();
};

} // namespace Tessel::Runtime
