#pragma once

#include "foundation/System/ISkippableTick.h"

namespace Tessel::System {

// Runs a member function of a target object and answers SkipTick with a
// const member function of it, which must be safe to call from the clock's
// thread. The command neither owns nor counts its target.
template <typename T>
class TSkippableTickCommand : public virtual ISkippableTick
{
public:
  using Method = void (T::*)();
  using Query = bool (T::*)() const;

  TSkippableTickCommand(T* object, Method run, Query idle) : m_run(run), m_idle(idle), m_object(object) {}

  void Execute() override { (m_object->*m_run)(); }
  bool SkipTick() override { return (m_object->*m_idle)(); }

private:
  Method m_run;
  Query m_idle;
  T* m_object;
};

} // namespace Tessel::System
