#include "Tessel/SkinEngine/CDynamicObjectsDictionary.h"

#include "foundation/Containers/TStdConstIterator.h"
#include "foundation/Containers/TStdConstValueIterator.h"
#include "foundation/Containers/TStdIterator.h"
#include "foundation/Containers/TStdPairFirstValueAccess.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

// Sized for a model's objects without rehashing.
constexpr std::size_t kBucketHint = 100;

bool IsEmpty(const char* identifier) { return identifier == nullptr || *identifier == 0; }

} // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary(CoreUtilities::CMemMessageLog* log)
  : m_entries(kBucketHint), m_log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary() { Clear(); }

void CDynamicObjectsDictionary::Clear()
{
  // The map is emptied before the objects go, so that an object's destructor
  // meets a consistent (empty) dictionary.
  CMap entries(std::move(m_entries));
  m_entries.clear();
  entries.clear();
}

bool CDynamicObjectsDictionary::AddObject(const char* identifier, Runtime::IDynamicObject* object, int owned)
{
  // Made first, so that every refusal disposes of an owned object.
  auto holder = std::make_unique<CHolder>(object, owned);
  if (object == nullptr)
    return false;
  if (IsEmpty(identifier))
  {
    if (m_log != nullptr)
      m_log->Log(CoreUtilities::CMemMessageLog::kError, "An object identifier cannot be empty.", 0);
    return false;
  }
  Core::CCharString key(identifier);
  const CMap::iterator found = m_entries.find(key);
  if (found != m_entries.end())
  {
    if (m_log != nullptr)
    {
      Core::CCharString message("'");
      message.Append(identifier);
      message.Append("' : this object identifier already exists, use another identifier.");
      m_log->Log(CoreUtilities::CMemMessageLog::kError, message, 0);
    }
    // The object already stored under the identifier must survive.
    if (found->second->GetObject() == object)
      holder->Set(object, 0);
    return false;
  }
  const CMap::iterator inserted = m_entries.emplace(std::move(key), std::move(holder)).first;
  Entry entry{inserted->first.GetString(), object};
  m_objectAdded.Notify(entry);
  return true;
}

std::unique_ptr<CDynamicObjectsDictionary::CHolder> CDynamicObjectsDictionary::Take(const char* identifier)
{
  if (identifier == nullptr)
    return nullptr;
  CMap::iterator found = m_entries.find(Core::CCharString(identifier));
  if (found == m_entries.end())
    return nullptr;
  Entry entry{identifier, found->second->GetObject()};
  m_objectRemoved.Notify(entry);
  // A listener may not change the dictionary; look again all the same.
  found = m_entries.find(Core::CCharString(identifier));
  if (found == m_entries.end())
    return nullptr;
  std::unique_ptr<CHolder> holder = std::move(found->second);
  m_entries.erase(found);
  return holder;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::RemoveObject(const char* identifier, int* owned)
{
  const std::unique_ptr<CHolder> holder = Take(identifier);
  if (holder == nullptr)
    return nullptr;
  Runtime::IDynamicObject* object = holder->GetObject();
  if (owned != nullptr)
    *owned = holder->GetOwned();
  holder->Set(object, 0);
  return object;
}

void CDynamicObjectsDictionary::DeleteObject(const char* identifier) { Take(identifier); }

Runtime::IDynamicObject* CDynamicObjectsDictionary::FindObject(const char* identifier) const
{
  if (identifier == nullptr)
    return nullptr;
  const CMap::const_iterator found = m_entries.find(Core::CCharString(identifier));
  return found != m_entries.end() ? found->second->GetObject() : nullptr;
}

Containers::TIIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetObjects()
{
  return new Containers::TStdIterator<CMap, CDicoConverter, Runtime::IDynamicObject>(m_entries);
}

Containers::TIConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetConstObjects() const
{
  return new Containers::TStdConstIterator<CMap, CDicoConstConverter, Runtime::IDynamicObject>(m_entries);
}

Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::GetIdentifiers() const
{
  return new Containers::TStdConstValueIterator<CMap, Containers::TStdPairFirstValueAccess<CMap::value_type>,
                                                const char*>(m_entries);
}

CoreUtilities::CMemMessageLog* CDynamicObjectsDictionary::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
  CoreUtilities::CMemMessageLog* previous = m_log;
  m_log = log;
  return previous;
}

CoreUtilities::CMemMessageLog* CDynamicObjectsDictionary::GetMessageLog() const { return m_log; }

ISkinDynamicObjectsDictionary::IEntryEventProvider& CDynamicObjectsDictionary::GetObjectAddedEvent()
{
  return m_objectAdded;
}

ISkinDynamicObjectsDictionary::IEntryEventProvider& CDynamicObjectsDictionary::GetObjectRemovedEvent()
{
  return m_objectRemoved;
}

} // namespace Tessel::SkinEngine
