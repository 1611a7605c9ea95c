#pragma once

#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::Core {

// Runs a member function of a target object (not owned) and returns its result.
template <typename T, typename R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
  using Method = R (T::*)();

  TReturnCommand(T* object, Method method) : m_method(method), m_object(object) {}

  R Execute() override { return (m_object->*m_method)(); }

private:
  Method m_method;
  T* m_object;
};

} // namespace Tessel::Core
