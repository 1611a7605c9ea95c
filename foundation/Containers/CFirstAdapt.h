#pragma once

namespace Tessel::Containers {

// Takes the name text out of an attribute set's map entry.
struct CFirstAdapt
{
  template <typename TPair>
  static const char* Get(const TPair& entry)
  {
    return entry.second.name.get();
  }
};

} // namespace Tessel::Containers
