#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::Core {

// Runs a const member function of a target object (not owned).
template <typename T>
class TConstCommand : public virtual ICommand
{
public:
  using Method = void (T::*)() const;

  TConstCommand(const T* object, Method method) : m_method(method), m_object(object) {}

  void Execute() override { (m_object->*m_method)(); }

private:
  Method m_method;
  const T* m_object;
};

} // namespace Tessel::Core
