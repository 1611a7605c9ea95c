#include "foundation/Runtime/CDynamicObject.h"

namespace Tessel::Runtime {

namespace {

// Sized for the interfaces of any one object without rehashing.
constexpr std::size_t kBucketHint = 100;

} // namespace

CDynamicObject::CDynamicObject() : m_interfaces(kBucketHint) {}

CDynamicObject::~CDynamicObject() = default;

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId)
{
  std::unique_ptr<Core::IVoid> owned(holder);
  if (owned == nullptr)
    return false;
  return m_interfaces.try_emplace(Core::CCharString(interfaceId), std::move(owned)).second;
}

const IRTTypeInfo& CDynamicObject::GetTypeInfo() const { return TTypeInfo<CDynamicObject>::GetInstance(); }

const Core::IVoid* CDynamicObject::FindHolder(const char* interfaceId) const
{
  const CMap::const_iterator found = m_interfaces.find(Core::CCharString(interfaceId));
  return found != m_interfaces.end() ? found->second.get() : nullptr;
}

void* CDynamicObject::GetInterface(const char* interfaceId)
{
  const Core::IVoid* holder = FindHolder(interfaceId);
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
