#pragma once

namespace Tessel::Core {

// A callback that is handed one argument.
template <typename A>
class TIArgCommand
{
public:
  virtual void Execute(A argument) = 0;
  virtual ~TIArgCommand() = default;
};

} // namespace Tessel::Core
