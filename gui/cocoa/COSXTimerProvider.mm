#include "gui/cocoa/COSXTimerProvider.h"

#include "foundation/System/CPollClock.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "foundation/System/ISkippableTick.h"
#include "gui/cocoa/COSXThreadInvoker.h"

namespace Tessel::GUI {

namespace Cocoa = Platform::Cocoa;

// The invoker is made first and goes last: the timer's destruction
// unregisters its commands from the clock while posts can still land.
struct COSXTimerProvider::CClock
{
  explicit CClock(bool inModalLoops)
    : invoker([NSThread currentThread], !inModalLoops), clock(claim.Acquire()), timer(clock, &invoker)
  {
  }

  bool IsRunning() const { return clock != nullptr && clock->IsRunning(); }

  COSXThreadInvoker invoker;
  System::CPollClock::CClaim claim;
  System::CPollClock* clock;
  System::CTimerWithThreadSynchronization timer;
};

COSXTimerProvider::COSXTimerProvider(Cocoa::RunLoopRef runLoop, bool inModalLoops)
  : m_runLoop(runLoop), m_inModalLoops(inModalLoops)
{
}

std::unique_ptr<COSXTimerProvider> COSXTimerProvider::MakeForModalLoops()
{
  return std::make_unique<COSXTimerProvider>(Cocoa::GetCurrentRunLoop(), true);
}

COSXTimerProvider::COSXTimerProvider() : m_runLoop(nullptr), m_runLoopOfFirstTimer(true) {}

COSXTimerProvider::~COSXTimerProvider()
{
  m_clock.reset();
  for (const auto& [command, timer] : m_timers)
  {
    Cocoa::RunLoopRemoveTimer(m_runLoop, timer);
    Cocoa::RunLoopTimerRelease(timer);
  }
}

void COSXTimerProvider::AddTimer(int periodMilliseconds, Core::ICommand* command)
{
  if (m_runLoopOfFirstTimer && command != nullptr)
  {
    m_runLoop = Cocoa::GetCurrentRunLoop();
    m_runLoopOfFirstTimer = false;
  }
  if (m_runLoop == nullptr || command == nullptr)
    return;
  if (periodMilliseconds > 0 && dynamic_cast<System::ISkippableTick*>(command) != nullptr)
  {
    if (m_clock == nullptr)
      m_clock = std::make_unique<CClock>(m_inModalLoops);
    // Without a clock thread the command ticks on the run loop, unskipped.
    if (m_clock->IsRunning())
    {
      RemoveRunLoopTimer(command);
      // A command already clocked keeps its one timer, at the new period.
      m_clock->timer.AddTimer(periodMilliseconds, command);
      m_clocked.insert(command);
      return;
    }
  }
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
  if (m_inModalLoops)
    Cocoa::RunLoopAddTimerInModalLoops(m_runLoop, timer);
  else
    Cocoa::RunLoopAddTimer(m_runLoop, timer);
  m_timers.emplace(command, timer);
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
  if (m_clocked.erase(command) != 0)
  {
    Core::ICommand* clocked = command;
    // Waits for a run of the clock in progress.
    m_clock->timer.RemoveTimer(clocked, false);
  }
  RemoveRunLoopTimer(command);
  if (deleteCommand && command != nullptr)
  {
    delete command;
    command = nullptr;
  }
}

void COSXTimerProvider::RemoveRunLoopTimer(Core::ICommand* command)
{
  if (m_runLoop == nullptr)
    return;
  const auto found = m_timers.find(command);
  if (found == m_timers.end())
    return;
  Cocoa::RunLoopTimerRef timer = found->second;
  m_timers.erase(found);
  Cocoa::RunLoopRemoveTimer(m_runLoop, timer);
  Cocoa::RunLoopTimerRelease(timer);
}

void COSXTimerProvider::OnTimer(Cocoa::RunLoopTimerRef, void* info)
{
  if (info != nullptr)
    static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Tessel::GUI
