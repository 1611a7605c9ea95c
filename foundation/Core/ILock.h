#pragma once

namespace Tessel::Core {

// Mutual exclusion as seen by CAutoLock. Lock and Unlock return the result of
// the underlying call (0 on success).
class ILock
{
public:
  virtual int Lock() = 0;
  virtual int Unlock() = 0;
  virtual ~ILock() = default;
};

} // namespace Tessel::Core
