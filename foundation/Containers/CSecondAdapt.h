#pragma once

namespace Tessel::Containers {

// Takes the value text out of a map entry whose value is a CCharString.
struct CSecondAdapt
{
  template <typename TPair>
  static const char* Get(const TPair& entry)
  {
    return entry.second.GetString();
  }
};

} // namespace Tessel::Containers
