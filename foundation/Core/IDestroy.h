#pragma once

namespace Tessel::Core {

// Anything that must be deleted through an interface pointer.
class IDestroy
{
public:
  virtual ~IDestroy() = default;
};

} // namespace Tessel::Core
