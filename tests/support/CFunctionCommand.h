#pragma once

#include <functional>
#include <utility>

#include "foundation/Core/ICommand.h"

namespace Tessel::Testing {

// A listener command that runs a function.
class CFunctionCommand : public Core::ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> function) : m_function(std::move(function)) {}
  void Execute() override { m_function(); }

private:
  std::function<void()> m_function;
};

} // namespace Tessel::Testing
