#pragma once

#include <memory>
#include <vector>

#include "Tessel/SkinEngine/ISkinCollectionItemFactory.h"
#include "foundation/Serialization/CMemDataObject.h"

namespace Tessel::Serialization {
class ISerializable;
} // namespace Tessel::Serialization

namespace Tessel::SkinEngine {

class CSkinModel;
class CSkinModelCollectionItem;
class IParsedTemplate;

// Builds the items of a collection in a model: each item is a model of its
// own, filled by a fresh parser and model factory (the parent model as
// their second model) replaying the recorded content with the item's
// attributes, then linked, so that its objects join the parent model. What
// an item's text logs goes to a private log and is dropped.
//
// Threads: the parent model's.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
  // Takes the content over; keeps a copy of the recording parser's public
  // state, so that relative paths resolve as in the file that held it.
  CSkinModelCollectionItemFactory(CSkinModel* parentModel, IParsedTemplate* content,
                                  const Serialization::ISerializable& parserState);
  ~CSkinModelCollectionItemFactory() override;
  CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
  CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // A positive delta adds empty places at the end; EndChange's negative
  // delta drops places from the end.
  void BeginChange(int delta) override;
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
  void DestroyItem(int index) override;
  ISkinCollectionItem* GetItem(int index) override;
  void EndChange(int delta) override;

private:
  bool IsPlace(int index) const { return index >= 0 && index < GetCount(); }

  std::vector<std::unique_ptr<CSkinModelCollectionItem>> m_items;
  CSkinModel* m_parentModel;
  std::unique_ptr<IParsedTemplate> m_content;
  Serialization::CMemDataObject m_parserState;
};

} // namespace Tessel::SkinEngine
