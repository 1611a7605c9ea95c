#pragma once

#include <memory>
#include <type_traits>

#include "foundation/Core/ICommand.h"

namespace Tessel::Core {

// Turns an argument command (a TArgCommand or TConstArgCommand, held by value)
// into a plain command by storing the argument beside it. A value argument is
// kept as a copy; a reference argument as a pointer to the object referred
// to, which must outlive every run.
template <typename C>
class TArgCommandWrapper : public virtual ICommand
{
public:
  using Argument = typename C::Argument;

  TArgCommandWrapper(const C& command, Argument argument)
    : m_command(command), m_argument(Store(argument))
  {
  }

  // Qualified call: the wrapped command's own binding runs, without a
  // dispatch through its table.
  void Execute() override { m_command.C::Execute(Load()); }

private:
  static constexpr bool kByReference = std::is_reference_v<Argument>;
  using Stored = std::conditional_t<kByReference, std::remove_reference_t<Argument>*, Argument>;

  static Stored Store(Argument argument)
  {
    if constexpr (kByReference)
      return std::addressof(argument);
    else
      return argument;
  }

  Argument Load()
  {
    if constexpr (kByReference)
      return static_cast<Argument>(*m_argument);
    else
      return m_argument;
  }

  C m_command;
  Stored m_argument;
};

} // namespace Tessel::Core
