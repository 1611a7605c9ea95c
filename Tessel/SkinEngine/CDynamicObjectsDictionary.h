#pragma once

#include <memory>

#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TOwnership.h"
#include "Tessel/SkinEngine/ISkinDynamicObjectsDictionary.h"

namespace Tessel::SkinEngine {

// The dictionary: a hash map from an owned copy of each identifier to a
// holder of the object and its owned flag. Belongs to the thread of its skin
// model; takes no lock.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
  using CHolder = Core::TOwnership<Runtime::IDynamicObject>;
  using CEntries = Containers::TTextKeyMap<std::unique_ptr<CHolder>>;
  using CMap = CEntries::CMap;

  // The iterators' view of an entry: its object.
  struct CDicoConstConverter
  {
    static const Runtime::IDynamicObject& Convert(const CMap::value_type& entry)
    {
      return *entry.second.value->GetObject();
    }
  };
  struct CDicoConverter
  {
    static Runtime::IDynamicObject& Convert(const CMap::value_type& entry)
    {
      return *entry.second.value->GetObject();
    }
  };

  // Duplicates are reported to the log (not owned) when there is one.
  explicit CDynamicObjectsDictionary(CoreUtilities::CMemMessageLog* log = nullptr);
  ~CDynamicObjectsDictionary() override;
  CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
  CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;

  void Clear() override;
  // A taken identifier logs "'<identifier>' : this object identifier already
  // exists, use another identifier." as an error.
  bool AddObject(const char* identifier, Runtime::IDynamicObject* object, int owned) override;
  Runtime::IDynamicObject* RemoveObject(const char* identifier, int* owned) override;
  void DeleteObject(const char* identifier) override;
  Runtime::IDynamicObject* FindObject(const char* identifier) const override;
  Containers::TIIterator<Runtime::IDynamicObject>* GetObjects() override;
  Containers::TIConstIterator<Runtime::IDynamicObject>* GetConstObjects() const override;
  Containers::TIConstValueIterator<const char*>* GetIdentifiers() const override;

  CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log) override;
  CoreUtilities::CMemMessageLog* GetMessageLog() const override;
  IEntryEventProvider& GetObjectAddedEvent() override;
  IEntryEventProvider& GetObjectRemovedEvent() override;

private:
  // Erases the entry after announcing it; the holder is handed back.
  std::unique_ptr<CHolder> Take(const char* identifier);

  CEntries m_entries;
  CoreUtilities::CMemMessageLog* m_log;
  Core::TArgEventProvider<Entry&> m_objectAdded;
  Core::TArgEventProvider<Entry&> m_objectRemoved;
};

} // namespace Tessel::SkinEngine
