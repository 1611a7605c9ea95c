#pragma once

#include <utility>

#include "foundation/Core/TIArgReturnCommand.h"

namespace Tessel::Core {

// Runs a member function of a target object (not owned) with the argument
// given to Execute and returns its result.
template <typename T, typename R, typename A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
  using Method = R (T::*)(A);

  TArgReturnCommand(T* object, Method method) : m_method(method), m_object(object) {}

  R Execute(A argument) override { return (m_object->*m_method)(std::forward<A>(argument)); }

private:
  Method m_method;
  T* m_object;
};

} // namespace Tessel::Core
