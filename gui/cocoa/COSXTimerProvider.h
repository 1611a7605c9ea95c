#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "foundation/Core/ICommand.h"
#include "foundation/System/ITimerProvider.h"
#include "platform/cocoa/RunLoopTimers.h"

namespace Tessel::GUI {

// Runs commands periodically on one run loop (normally the GUI thread's),
// each through a repeating timer of its own in the default mode, so they
// pause while a modal or event-tracking loop runs; a provider made for
// modal loops runs them in those too (what a modal dialog's own controls
// show while it runs). A null run loop makes the provider inert. The
// commands stay the callers'.
//
// A repeating command that can skip its idle ticks (System::ISkippableTick)
// is clocked by the process's poll clock instead (System::CPollClock, whose
// periods are multiples of 10 ms), which hands a tick to the run loop, in
// the same modes, only when the command has work: an idle one costs the
// run loop no wake-up, and shares the clock's wake-ups with the process's
// other polls.
//
// Threads: the run loop's own thread only; other threads reach it through
// the thread invoker.
class COSXTimerProvider : public System::ITimerProvider
{
public:
  explicit COSXTimerProvider(Platform::Cocoa::RunLoopRef runLoop, bool inModalLoops = false);
  // On the calling thread's run loop, running its commands in modal loops
  // too.
  static std::unique_ptr<COSXTimerProvider> MakeForModalLoops();
  // On the run loop of the thread that adds the first timer (the provider's
  // own thread, by the rule below), taken then: a provider that never gets
  // a timer (a widget that never shows) initialises no run loop, nor
  // Foundation.
  COSXTimerProvider();
  ~COSXTimerProvider() override;
  COSXTimerProvider(const COSXTimerProvider&) = delete;
  COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

  // Adding a registered command again replaces its period; the first run
  // comes one period after the call, never at once. A period of 0 or less
  // runs the command once.
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

private:
  struct CClock;

  static void OnTimer(Platform::Cocoa::RunLoopTimerRef timer, void* info);
  void RemoveRunLoopTimer(Core::ICommand* command);

  Platform::Cocoa::RunLoopRef m_runLoop;
  bool m_inModalLoops = false;
  bool m_runLoopOfFirstTimer = false;
  std::unordered_map<Core::ICommand*, Platform::Cocoa::RunLoopTimerRef> m_timers;
  // Made at the first skippable command; clocks those in m_clocked.
  std::unique_ptr<CClock> m_clock;
  std::unordered_set<Core::ICommand*> m_clocked;
};

} // namespace Tessel::GUI
