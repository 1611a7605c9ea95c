#pragma once

namespace Tessel::Core {

// A callback: something to run, with nothing passed in and nothing returned.
class ICommand
{
public:
  virtual void Execute() = 0;
  virtual ~ICommand() = default;
};

} // namespace Tessel::Core
