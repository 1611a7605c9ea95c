#include "gui/cocoa/COSXTimerProvider.h"

namespace Tessel::GUI {

namespace Cocoa = Platform::Cocoa;

COSXTimerProvider::COSXTimerProvider(Cocoa::RunLoopRef runLoop) : m_runLoop(runLoop) {}

COSXTimerProvider::~COSXTimerProvider()
{
  for (const auto& [command, timer] : m_timers)
  {
    Cocoa::RunLoopRemoveTimer(m_runLoop, timer);
    Cocoa::RunLoopTimerRelease(timer);
  }
}

void COSXTimerProvider::AddTimer(int periodMilliseconds, Core::ICommand* command)
{
  if (m_runLoop == nullptr || command == nullptr)
    return;
  Core::ICommand* registered = command;
  RemoveTimer(registered, false);
  const double interval = periodMilliseconds * 0.001;
  // A one-shot timer (period 0 or less) still waits for its period, i.e.
  // fires on the next pass.
  const double firstDelay = interval > 0 ? interval : 0;
  Cocoa::RunLoopTimerRef timer =
    Cocoa::RunLoopTimerCreate(Cocoa::AbsoluteTimeGetCurrent() + firstDelay, interval, &OnTimer, command);
  if (timer == nullptr)
    return;
  Cocoa::RunLoopAddTimer(m_runLoop, timer);
  m_timers.emplace(command, timer);
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
  if (m_runLoop != nullptr)
  {
    const auto found = m_timers.find(command);
    if (found != m_timers.end())
    {
      Cocoa::RunLoopTimerRef timer = found->second;
      m_timers.erase(found);
      Cocoa::RunLoopRemoveTimer(m_runLoop, timer);
      Cocoa::RunLoopTimerRelease(timer);
    }
  }
  if (deleteCommand && command != nullptr)
  {
    delete command;
    command = nullptr;
  }
}

void COSXTimerProvider::OnTimer(Cocoa::RunLoopTimerRef, void* info)
{
  if (info != nullptr)
    static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Tessel::GUI
