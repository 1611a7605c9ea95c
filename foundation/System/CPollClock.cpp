#include "foundation/System/CPollClock.h"

namespace Tessel::System {

using Core::ICommand;

// One change of the clock's commands, run on its thread.
class CPollClock::CRegistration : public virtual ICommand
{
public:
  CRegistration(CPollClock* clock, ICommand* command, int period, bool add)
    : m_clock(clock), m_command(command), m_period(period), m_add(add)
  {
  }

  void Execute() override
  {
    if (m_add)
      m_clock->Register(m_period, m_command);
    else
      m_clock->Unregister(m_command);
  }

private:
  CPollClock* m_clock;
  ICommand* m_command;
  int m_period;
  bool m_add;
};

CPollClock::CPollClock() : m_serializer(&m_loop)
{
  // A thread that cannot be created is logged by Start.
  m_loop.Start();
}

CPollClock::~CPollClock()
{
  m_loop.Stop();
  // Stopped: the serializer's timer is dropped on this thread.
  m_serializer.SetEnabled(false);
}

void CPollClock::AddTimer(int periodMilliseconds, ICommand* command)
{
  if (command == nullptr || !m_loop.IsRunning())
    return;
  CRegistration registration(this, command, periodMilliseconds, true);
  m_loop.InvokeAndWait(&registration, false);
}

void CPollClock::RemoveTimer(ICommand*& command, bool deleteCommand)
{
  if (command != nullptr && m_loop.IsRunning())
  {
    CRegistration registration(this, command, 0, false);
    m_loop.InvokeAndWait(&registration, false);
  }
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

void CPollClock::Register(int periodMilliseconds, ICommand* command)
{
  // The serializer counts a command added twice as two clients.
  Unregister(command);
  m_serializer.AddTimer(periodMilliseconds, command);
}

void CPollClock::Unregister(ICommand* command)
{
  ICommand* registered = command;
  m_serializer.RemoveTimer(registered, false);
}

} // namespace Tessel::System
