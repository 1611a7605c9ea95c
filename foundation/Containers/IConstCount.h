#pragma once

namespace Tessel::Containers {

// Anything counted: the first operation of every container interface.
class IConstCount
{
public:
  virtual int GetCount() const = 0;
  virtual ~IConstCount() = default;
};

} // namespace Tessel::Containers
