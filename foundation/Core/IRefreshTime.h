#pragma once

namespace Tessel::Core {

// An object refreshed periodically, with its period in milliseconds.
class IRefreshTime
{
public:
  virtual void SetRefreshTime(int milliseconds) = 0;
  virtual int GetRefreshTime() const = 0;
  virtual ~IRefreshTime() = default;
};

} // namespace Tessel::Core
