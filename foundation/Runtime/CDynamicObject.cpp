/*
 * Hands out interface pointers by identifier: AddInterface files a holder in the map, and both
 * GetInterface overloads find it through FindHolder and return what its Get gives, or null when
 * nothing is filed.
 */
#include "foundation/Runtime/CDynamicObject.h"

namespace Tessel::Runtime {

CDynamicObject::CDynamicObject() = default;

CDynamicObject::~CDynamicObject() = default;

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId)
{
  // Owned before any test, so that a refused holder is deleted on return.
  std::unique_ptr<Core::IVoid> owned(holder);
  if (owned == nullptr)
    return false;
  return m_interfaces.TryEmplace(interfaceId != nullptr ? interfaceId : "", std::move(owned)).second;
}

const IRTTypeInfo& CDynamicObject::GetTypeInfo() const { return TTypeInfo<CDynamicObject>::GetInstance(); }

const Core::IVoid* CDynamicObject::FindHolder(const char* interfaceId) const
{
  // Null becomes "" just as in AddInterface, so both sides agree on the key.
  const std::unique_ptr<Core::IVoid>* holder = m_interfaces.Find(interfaceId != nullptr ? interfaceId : "");
  return holder != nullptr ? holder->get() : nullptr;
}

void* CDynamicObject::GetInterface(const char* interfaceId)
{
  const Core::IVoid* holder = FindHolder(interfaceId);
  // FindHolder serves both overloads and returns const; the holders in the map are not const
  // themselves, so the cast is valid.
  return holder != nullptr ? const_cast<Core::IVoid*>(holder)->Get() : nullptr;
}

const void* CDynamicObject::GetInterface(const char* interfaceId) const
{
  const Core::IVoid* holder = FindHolder(interfaceId);
  return holder != nullptr ? holder->Get() : nullptr;
}

const char* TTypeInfo<CDynamicObject>::GetName() const { return "CDynamicObject"; }

const char* TTypeInfo<CDynamicObject>::GetGUID() const { return "{333790A5-1B99-4191-9302-B44A3503D4E4}"; }

const TTypeInfo<CDynamicObject>& TTypeInfo<CDynamicObject>::GetInstance()
{
  static const TTypeInfo<CDynamicObject> s_instance;
  return s_instance;
}

} // namespace Tessel::Runtime
