#pragma once

namespace Tessel::Core {

// A callback that is handed one argument and returns a result.
template <typename R, typename A>
class TIArgReturnCommand
{
public:
  virtual R Execute(A argument) = 0;
  virtual ~TIArgReturnCommand() = default;
};

} // namespace Tessel::Core
