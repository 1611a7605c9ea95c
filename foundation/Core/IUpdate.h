#pragma once

namespace Tessel::Core {

// An object that refreshes itself from its sources on demand.
class IUpdate
{
public:
  virtual void Update() = 0;
  virtual ~IUpdate() = default;
};

} // namespace Tessel::Core
