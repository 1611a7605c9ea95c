#pragma once

#include <utility>

#include "foundation/Core/TIArgCommand.h"

namespace Tessel::Core {

// Runs a member function of a target object (not owned) with the argument
// given to Execute.
template <typename T, typename A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
  using Argument = A;
  using Method = void (T::*)(A);

  TArgCommand(T* object, Method method) : m_method(method), m_object(object) {}

  void Execute(A argument) override { (m_object->*m_method)(std::forward<A>(argument)); }

private:
  Method m_method;
  T* m_object;
};

} // namespace Tessel::Core
