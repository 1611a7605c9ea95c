#pragma once

#include <vector>

#include "Tessel/SkinEngine/CSkinCollectionBase.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::SkinEngine {

// The collection of a FOREACH element: no count of its own, it repeats its
// content once for every item of the collections it follows, so its count
// is the smallest of theirs (0 without a source). Item i is told, besides
// its own name, the name of item i of every source: the attribute named by
// the source's name, "_" and the item name holds the source's name followed
// by "[i]".
//
// When a source shrinks, the FOREACH disconnects its surplus items before
// the source disconnects its own (the source's count-changing event), and
// destroys them after the source has destroyed its own (its count-changed
// event): items that use a source item's objects never see them go first.
//
// A FOREACH among its own sources, or two following each other, stay at
// count 0: nothing ever changes their counts.
//
// Threads: the thread of the model that holds it; it follows its sources
// synchronously inside their notifications.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
  // A null id is the empty one. No source, count 0.
  explicit CForEachSkinCollection(const char* id);
  // Disconnects, then destroys its items as the base does.
  ~CForEachSkinCollection() override;

  // Follows one more source (not owned: the model disconnects this
  // collection before the source goes), then takes the new count.
  bool AddSourceCollection(const char* name, DataModel::IConstCollection* source);
  // The form the deferred source binding calls once it has found the source.
  void AddSourceCollection(const char* name, DataModel::IConstCollection& source)
  {
    AddSourceCollection(name, &source);
  }

  // Disconnects every item, then stops following every source and forgets
  // them; the count stays.
  void Disconnect() override;
  void AddItemAttributes(Containers::INamedAttributes& attributes, int index) override;

private:
  struct CSource
  {
    Core::CCharString name;
    DataModel::IConstCollection* collection;
  };

  void OnSourceCountChanging(int newCount);
  void OnSourceCountChanged();
  void UpdateCount();

  std::vector<CSource> m_sources;
  Core::TArgCommand<CForEachSkinCollection, int> m_countChangingCommand;
  Core::TCommand<CForEachSkinCollection> m_countChangedCommand;
};

} // namespace Tessel::SkinEngine
