#pragma once

namespace Tessel::Core {

// A callback that returns a result.
template <typename R>
class TIReturnCommand
{
public:
  virtual R Execute() = 0;
  virtual ~TIReturnCommand() = default;
};

} // namespace Tessel::Core
