#pragma once

namespace Tessel::Core {

// An object that follows other objects and can be told to let go of them
// before they are destroyed.
class IDisconnect
{
public:
  virtual void Disconnect() = 0;
  virtual ~IDisconnect() = default;
};

} // namespace Tessel::Core
