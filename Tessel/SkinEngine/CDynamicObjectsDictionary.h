#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "Tessel/SkinEngine/ISkinDynamicObjectsDictionary.h"

namespace Tessel::SkinEngine {

// The dictionary: a hash map from an owned copy of each identifier to a
// holder of the object and its owned flag. Belongs to the thread of its skin
// model; takes no lock.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
  using CHolder = Core::TOwnership<Runtime::IDynamicObject>;
  using CMap = std::unordered_map<Core::CCharString, std::unique_ptr<CHolder>, CoreUtilities::CCharStringHash,
                                  CoreUtilities::CCharStringEquals>;

  // The iterators' view of an entry: its object.
  struct CDicoConstConverter
  {
    static const Runtime::IDynamicObject& Convert(const CMap::value_type& entry)
    {
      return *entry.second->GetObject();
    }
  };
  struct CDicoConverter
  {
    static Runtime::IDynamicObject& Convert(const CMap::value_type& entry) { return *entry.second->GetObject(); }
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

  CMap m_entries;
  CoreUtilities::CMemMessageLog* m_log;
  Core::TArgEventProvider<Entry&> m_objectAdded;
  Core::TArgEventProvider<Entry&> m_objectRemoved;
};

} // namespace Tessel::SkinEngine
