#pragma once

#include <shared_mutex>
#include <unordered_map>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "foundation/Runtime/IObjectFactory.h"

namespace Tessel::Runtime {

// Registry of object factories keyed by (class GUID, interface GUID), both
// compared exactly, case included. The process-wide instance is filled by the
// static initialisers of the registrable classes (TObjectRegistration), and
// emptied of a library's factories when that library is unloaded.
//
// Threads: any. Libraries may be loaded and unloaded while other threads
// create objects, so registration and lookup share a reader-writer lock.
class CObjectsFactory : public virtual IObjectFactory
{
public:
  CObjectsFactory();
  CObjectsFactory(const CObjectsFactory&) = delete;
  CObjectsFactory& operator=(const CObjectsFactory&) = delete;

  // The process-wide registry, created on first use (usable from any static
  // initialiser) and destroyed at exit.
  static CObjectsFactory& GetInstance();

  // Files factory (not owned) under the pair. False, with the first factory
  // kept, when the pair is already filed; false for a null argument.
  bool RegisterFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);
  // Takes the pair out when it is filed with this very factory (a library
  // being unloaded withdraws its factories, which leave with its code);
  // false otherwise, the registry unchanged.
  bool UnregisterFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);

  void* CreateObject(const char* classGUID, const char* interfaceGUID) const override;
  void* CreateObject(const char* guid) const override;

private:
  using CFactoryMap = std::unordered_map<Core::CCharString, IObjectFactory*, CoreUtilities::CCharStringHash,
                                         CoreUtilities::CCharStringEquals>;

  mutable std::shared_mutex m_lock;
  CFactoryMap m_factories;
};

// RegisterFactory, UnregisterFactory and CreateObject of the process-wide
// registry.
bool RegisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);
bool UnregisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);
void* CreateObject(const char* classGUID, const char* interfaceGUID);

} // namespace Tessel::Runtime
