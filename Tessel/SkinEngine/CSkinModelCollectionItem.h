#pragma once

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ISkinCollectionItem.h"

namespace Tessel::SkinEngine {

// An item of a collection in a model: a model of its own, on the parent
// model's timer provider and thread and within its budget, whose objects
// join the parent model's dictionary when its content is linked.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem
{
public:
  // The parent (not owned) outlives the item.
  explicit CSkinModelCollectionItem(CSkinModel* parentModel);
  // Disconnects, then destroys the item model with what it owns.
  ~CSkinModelCollectionItem() override;
  CSkinModelCollectionItem(const CSkinModelCollectionItem&) = delete;
  CSkinModelCollectionItem& operator=(const CSkinModelCollectionItem&) = delete;

  // Withdraws the item's objects from the parent model, then disconnects
  // the item model. An identifier under which the parent holds an object of
  // its own (the item's was refused as a duplicate) is left alone.
  void Disconnect() override;

  CSkinModel& GetModel() { return m_model; }

private:
  CSkinModel* m_parentModel;
  CSkinModel m_model;
};

} // namespace Tessel::SkinEngine
