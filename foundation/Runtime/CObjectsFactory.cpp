/*
 * Maps a pair of class and interface GUIDs to the factory that creates such objects, in one
 * process-wide registry. Registration and removal take the lock exclusively while lookups share
 * it, and the key is built before locking. The free functions at the end forward to the single
 * instance. A pair must be registered before CreateObject is called for it, or the result is null.
 */
#include "foundation/Runtime/CObjectsFactory.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Tessel::Runtime {

namespace {

// The registry key: class GUID, '-', interface GUID.
Core::CCharString MakeKey(const char* classGUID, const char* interfaceGUID)
{
  // GUIDs "A" and "B" give "A-B"; the 1 in the reserved length is for the dash.
  Core::CCharString key;
  key.Reserve(Core::CCharString::StringLength(classGUID) + 1 + Core::CCharString::StringLength(interfaceGUID),
              false);
  key.Append(classGUID);
  key.Append("-");
  key.Append(interfaceGUID);
  return key;
}

} // namespace

CObjectsFactory::CObjectsFactory() : m_factories(100) {}

CObjectsFactory& CObjectsFactory::GetInstance()
{
  // Built on first use, with thread-safe initialisation, so constructors of static objects in
  // other files can already register here.
  static CObjectsFactory s_instance;
  return s_instance;
}

bool CObjectsFactory::RegisterFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
  if (classGUID == nullptr || interfaceGUID == nullptr || factory == nullptr)
  {
    std::fprintf(stderr, "Object factory registration without a GUID or a factory ignored\n");
    return false;
  }
  Core::CCharString key = MakeKey(classGUID, interfaceGUID);
  const std::unique_lock<std::shared_mutex> lock(m_lock);
  // emplace leaves an existing entry as it is, so the first registration wins without a separate
  // lookup.
  if (!m_factories.emplace(std::move(key), factory).second)
  {
    // Two classes claim the same GUID: the later one cannot be created by it.
    std::fprintf(stderr, "Object factory for %s-%s already registered; the new one is ignored\n", classGUID,
                 interfaceGUID);
    return false;
  }
  return true;
}

bool CObjectsFactory::UnregisterFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
  if (classGUID == nullptr || interfaceGUID == nullptr || factory == nullptr)
    return false;
  const Core::CCharString key = MakeKey(classGUID, interfaceGUID);
  const std::unique_lock<std::shared_mutex> lock(m_lock);
  const CFactoryMap::const_iterator found = m_factories.find(key);
  // The factory must match too: one whose registration was refused as a duplicate cannot remove
  // the one that holds the key.
  if (found == m_factories.end() || found->second != factory)
    return false;
  m_factories.erase(found);
  return true;
}

void* CObjectsFactory::CreateObject(const char* classGUID, const char* interfaceGUID) const
{
  if (classGUID == nullptr || interfaceGUID == nullptr)
    return nullptr;
  const Core::CCharString key = MakeKey(classGUID, interfaceGUID);
  IObjectFactory* factory = nullptr;
  {
    // Not held while the factory creates: a constructor may look up or
    // register in turn.
    const std::shared_lock<std::shared_mutex> lock(m_lock);
    const CFactoryMap::const_iterator found = m_factories.find(key);
    if (found == m_factories.end())
      return nullptr;
    factory = found->second;
  }
  // Runs unlocked, so a factory must stay alive until the calls that already fetched it return,
  // even once it is unregistered.
  return factory->CreateObject(classGUID, interfaceGUID);
}

void* CObjectsFactory::CreateObject(const char* guid) const
{
  // The one GUID fills both halves of the key, so this finds only factories registered with the
  // same GUID as class and interface.
  return CreateObject(guid, guid);
}

bool RegisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
  return CObjectsFactory::GetInstance().RegisterFactory(classGUID, interfaceGUID, factory);
}

bool UnregisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
  return CObjectsFactory::GetInstance().UnregisterFactory(classGUID, interfaceGUID, factory);
}

void* CreateObject(const char* classGUID, const char* interfaceGUID)
{
  return CObjectsFactory::GetInstance().CreateObject(classGUID, interfaceGUID);
}

} // namespace Tessel::Runtime
