#pragma once

#include "Tessel/SkinEngine/CSkinCollectionBase.h"
#include "datamodel/ICollection.h"

namespace Tessel::SkinEngine {

// The collection of a COLLECTION element: its count is set from outside
// (the model text's count, a count parameter, a restored state), and each
// change builds or destroys items at once.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
  // No file or preset may make a model build more items than this.
  static constexpr int kMaxCount = 65536;

  explicit CSkinCollection(const char* id) : CSkinCollectionBase(id) {}

  int GetCount() const override { return CSkinCollectionBase::GetCount(); }
  // A negative count is taken as 0, one above kMaxCount as kMaxCount; the
  // same count again changes nothing and fires nothing.
  void SetCount(int count) override;
  // Bounds every later count, the maximum applied last, within 0..kMaxCount:
  // a count parameter may then never ask for more than its element allows.
  void SetCountLimits(int minCount, int maxCount);

private:
  int m_minCount = 0;
  int m_maxCount = kMaxCount;
};

} // namespace Tessel::SkinEngine
