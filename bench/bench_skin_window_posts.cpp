#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "foundation/Core/ICommand.h"
#include "foundation/System/CThreadInvokerSerializer.h"
#include "foundation/System/CTimerSerializer.h"
#include "foundation/System/ITimerProvider.h"

namespace {

using Tessel::Core::ICommand;
using Clock = std::chrono::steady_clock;

// The GUI run loop's timer, ticked by the benchmark: one tick is one period
// of the skin window's invoker.
class CTickedTimers : public Tessel::System::ITimerProvider
{
public:
  void AddTimer(int, ICommand* command) override { m_command = command; }
  void RemoveTimer(ICommand*& command, bool deleteCommand) override
  {
    if (command == m_command)
      m_command = nullptr;
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }
  void Tick()
  {
    if (m_command != nullptr)
      m_command->Execute();
  }

private:
  ICommand* m_command = nullptr;
};

// What another thread hands the skin: a small owned command.
class CPostedCommand : public ICommand
{
public:
  explicit CPostedCommand(long& runs) : m_runs(runs) {}
  void Execute() override { ++m_runs; }

private:
  long& m_runs;
};

// 1,000 posts from another thread into the skin window's model invoker
// (the invoker serializer over the timer serializer, as the window builds
// them), then the GUI thread's batch run of them at the next period. The
// poster allocates the commands, the batch runs and deletes them. Reported
// apart: "side" 0 times the posts on the posting thread, 1 the batch on
// the GUI thread; both times are in the counters, per post.
void BM_SkinWindowCrossThreadPosts(benchmark::State& state)
{
  const bool gui = state.range(0) == 1;
  const int posts = static_cast<int>(state.range(1));
  CTickedTimers timers;
  Tessel::System::CTimerSerializer timerSerializer(&timers);
  Tessel::System::CThreadInvokerSerializer invoker(nullptr, &timerSerializer, 50);
  invoker.Start();
  long runs = 0;
  double postSeconds = 0;
  double batchSeconds = 0;
  for (auto _ : state)
  {
    Clock::duration posting{};
    std::thread poster([&] {
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < posts; ++i)
        invoker.InvokeAsync(new CPostedCommand(runs), true);
      posting = Clock::now() - start;
    });
    poster.join();
    const Clock::time_point start = Clock::now();
    timers.Tick();
    const Clock::duration batch = Clock::now() - start;
    const double postTime = std::chrono::duration<double>(posting).count();
    const double batchTime = std::chrono::duration<double>(batch).count();
    postSeconds += postTime;
    batchSeconds += batchTime;
    state.SetIterationTime(gui ? batchTime : postTime);
  }
  invoker.Stop();
  if (runs != static_cast<long>(posts) * state.iterations())
    state.SkipWithError("a batch did not run every post");
  const double total = static_cast<double>(posts) * static_cast<double>(state.iterations());
  state.counters["post_ns_per_post"] = benchmark::Counter(postSeconds * 1e9 / total);
  state.counters["batch_ns_per_post"] = benchmark::Counter(batchSeconds * 1e9 / total);
  state.SetItemsProcessed(static_cast<long>(total));
}
BENCHMARK(BM_SkinWindowCrossThreadPosts)
  ->ArgNames({"side", "posts"})
  ->Args({0, 1000})
  ->Args({1, 1000})
  ->UseManualTime()
  ->Unit(benchmark::kMicrosecond);

} // namespace
