#include "Tessel/SkinEngine/CSkinCollection.h"

#include <algorithm>

namespace Tessel::SkinEngine {

void CSkinCollection::SetCount(int count)
{
  count = std::clamp(count, 0, kMaxCount);
  if (count == GetCount())
    return;
  StoreCount(count);
  UpdateItems();
}

} // namespace Tessel::SkinEngine
