#pragma once

namespace Tessel::Containers {

// Takes the key text out of a map entry whose key is a CCharString.
struct CFirstAdapt
{
  template <typename TPair>
  static const char* Get(const TPair& entry)
  {
    return entry.first.GetString();
  }
};

} // namespace Tessel::Containers
