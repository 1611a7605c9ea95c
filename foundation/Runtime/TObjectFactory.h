#pragma once

#include <cstring>
#include <type_traits>

#include "foundation/Runtime/IObjectFactory.h"
#include "foundation/Runtime/RegistryGUID.h"

namespace Tessel::Runtime {

// The factory of class C seen as interface I (I = C: the class as itself).
// C declares its class GUID as `static constexpr char kClassGUID[]`, which its
// ITypeSerializable::GetClassGUID also returns; an interface I declares
// `static constexpr const char* kInterfaceGUID`. Stateless: one instance per
// pair, from GetInstance.
template <class C, class I = C>
class TObjectFactory final : public virtual IObjectFactory
{
  static_assert(std::is_base_of_v<I, C>, "C must implement I");
  static_assert(std::is_default_constructible_v<C>, "registrable classes are made by default construction");

public:
  static constexpr const char* GetClassGUID() { return C::kClassGUID; }
  static constexpr const char* GetInterfaceGUID()
  {
    if constexpr (std::is_same_v<C, I>)
      return C::kClassGUID;
    else
      return I::kInterfaceGUID;
  }

  // Created on first use, destroyed at exit.
  static TObjectFactory& GetInstance()
  {
    static_assert(IsRegistryGUID(GetClassGUID()), "malformed class GUID");
    static_assert(IsRegistryGUID(GetInterfaceGUID()), "malformed interface GUID");
    static TObjectFactory s_instance;
    return s_instance;
  }

  // A new default C as I* when both GUIDs are exactly C's and I's; else null.
  void* CreateObject(const char* classGUID, const char* interfaceGUID) const override
  {
    if (classGUID == nullptr || interfaceGUID == nullptr || std::strcmp(classGUID, GetClassGUID()) != 0 ||
        std::strcmp(interfaceGUID, GetInterfaceGUID()) != 0)
      return nullptr;
    I* object = new C();
    return object;
  }

  void* CreateObject(const char* guid) const override { return CreateObject(guid, guid); }

private:
  TObjectFactory() = default;
};

} // namespace Tessel::Runtime
