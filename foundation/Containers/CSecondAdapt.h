#pragma once

namespace Tessel::Containers {

// Takes the value text out of an attribute set's map entry.
struct CSecondAdapt
{
  template <typename TPair>
  static const char* Get(const TPair& entry)
  {
    return entry.second.value.GetString();
  }
};

} // namespace Tessel::Containers
