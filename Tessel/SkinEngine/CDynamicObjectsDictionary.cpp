/*
 * Maps identifiers to objects, each in a holder that knows whether it must delete its object.
 * Additions are announced after the entry is stored and removals before it is erased, so listeners
 * can look the object up in both cases. RemoveObject and DeleteObject share Take and differ only
 * in what becomes of the holder. Clear announces nothing.
 */
#include "Tessel/SkinEngine/CDynamicObjectsDictionary.h"

#include "foundation/Containers/TStdConstIterator.h"
#include "foundation/Containers/TStdConstValueIterator.h"
#include "foundation/Containers/TStdIterator.h"
#include "foundation/Containers/CFirstAdapt.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

bool IsEmpty(const char* identifier) { return identifier == nullptr || *identifier == 0; }

} // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary(CoreUtilities::CMemMessageLog* log)
  : m_log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary() { Clear(); }

void CDynamicObjectsDictionary::Clear()
{
  // The map is emptied before the objects go, so that an object's destructor
  // meets a consistent (empty) dictionary.
  CMap entries(std::move(m_entries.GetMap()));
  // A moved-from map is valid but not guaranteed empty, so it is cleared explicitly before any
  // holder is destroyed.
  m_entries.Clear();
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
  // The duplicate branch reads holder again, so it relies on a failed TryEmplace leaving the
  // pointer unmoved.
  const std::pair<std::unique_ptr<CHolder>*, bool> entry = m_entries.TryEmplace(identifier, std::move(holder));
  if (!entry.second)
  {
    if (m_log != nullptr)
    {
      m_log->LogComposed(CoreUtilities::CMemMessageLog::kError, [identifier] {
        Core::CCharString message("'");
        message.Append(identifier);
        message.Append("' : this object identifier already exists, use another identifier.");
        return message;
      });
    }
    // The object already stored under the identifier must survive.
    if ((*entry.first)->GetObject() == object)
      holder->Set(object, 0);
    return false;
  }
  // Listeners get the map's own copy of the identifier, not the caller's buffer.
  Entry added{m_entries.GetMap().find(identifier)->second.name.get(), object};
  m_objectAdded.Notify(added);
  return true;
}

std::unique_ptr<CDynamicObjectsDictionary::CHolder> CDynamicObjectsDictionary::Take(const char* identifier)
{
  std::unique_ptr<CHolder>* found = m_entries.Find(identifier);
  if (found == nullptr)
    return nullptr;
  // Announced while the entry still exists, with the caller's identifier text, which must stay
  // valid throughout the notification.
  Entry entry{identifier, (*found)->GetObject()};
  m_objectRemoved.Notify(entry);
  // A listener may not change the dictionary; look again all the same.
  found = m_entries.Find(identifier);
  if (found == nullptr)
    return nullptr;
  // The holder is moved out before the erase, so the object outlives its entry and the caller of
  // Take decides its fate.
  std::unique_ptr<CHolder> holder = std::move(*found);
  m_entries.Erase(identifier);
  return holder;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::RemoveObject(const char* identifier, int* owned)
{
  const std::unique_ptr<CHolder> holder = Take(identifier);
  if (holder == nullptr)
    return nullptr;
  Runtime::IDynamicObject* object = holder->GetObject();
  // The flag must be read before Set clears it below; clearing it keeps the holder's destructor
  // from deleting the object being returned.
  if (owned != nullptr)
    *owned = holder->GetOwned();
  holder->Set(object, 0);
  return object;
}

// Dropping the returned holder is what deletes an owned object; one that is not owned is merely
// forgotten.
void CDynamicObjectsDictionary::DeleteObject(const char* identifier) { Take(identifier); }

Runtime::IDynamicObject* CDynamicObjectsDictionary::FindObject(const char* identifier) const
{
  const std::unique_ptr<CHolder>* found = m_entries.Find(identifier);
  return found != nullptr ? (*found)->GetObject() : nullptr;
}

Containers::TIIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetObjects()
{
  // The iterator works on the live map, not a snapshot, so entries should not be added or removed
  // during a walk. The caller owns the iterator.
  return new Containers::TStdIterator<CMap, CDicoConverter, Runtime::IDynamicObject>(m_entries.GetMap());
}

Containers::TIConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetConstObjects() const
{
  return new Containers::TStdConstIterator<CMap, CDicoConstConverter, Runtime::IDynamicObject>(m_entries.GetMap());
}

Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::GetIdentifiers() const
{
  return new Containers::TStdConstValueIterator<CMap, Containers::CFirstAdapt, const char*>(m_entries.GetMap());
}

CoreUtilities::CMemMessageLog* CDynamicObjectsDictionary::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
  // The previous log is returned so that a caller can put it back later.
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
