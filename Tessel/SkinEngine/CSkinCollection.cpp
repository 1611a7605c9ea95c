/*
 * Clamps a requested count to the limits and to 0..kMaxCount and, when it differs, stores it and
 * brings the items to it.
 */
#include "Tessel/SkinEngine/CSkinCollection.h"

#include <algorithm>

namespace Tessel::SkinEngine {

void CSkinCollection::SetCount(int count)
{
  count = std::clamp(std::min(std::max(count, m_minCount), m_maxCount), 0, kMaxCount);
  if (count == GetCount())
    return;
  StoreCount(count);
  UpdateItems();
}

void CSkinCollection::SetCountLimits(int minCount, int maxCount)
{
  m_minCount = minCount;
  m_maxCount = maxCount;
}

} // namespace Tessel::SkinEngine
