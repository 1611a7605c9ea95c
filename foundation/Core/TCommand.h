#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::Core {

// Runs a member function of a target object. The command neither owns nor
// counts its target: the target must outlive every run.
template <typename T>
class TCommand : public virtual ICommand
{
public:
  using Method = void (T::*)();

  TCommand(T* object, Method method) : m_method(method), m_object(object) {}

  void Execute() override { (m_object->*m_method)(); }

private:
  Method m_method;
  T* m_object;
};

} // namespace Tessel::Core
