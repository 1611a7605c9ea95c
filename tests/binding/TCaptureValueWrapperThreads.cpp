#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/System/CMTEventProvider.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/PollUntil.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using Tessel::Testing::CFunctionCommand;

namespace {

// Waits on the condition, never by the clock alone; false past the limit.
bool WaitUntil(const std::function<bool()>& done)
{
  return Tessel::Testing::PollUntil(done, std::chrono::seconds(20), std::chrono::milliseconds(1));
}

// A MIDI setting as the plug-in has them: its providers are thread-safe and
// handed out as the interface; another thread changes it.
struct SSetting
{
  int GetChannel() const { return channel.load(); }
  void SetChannel(int value) { channel.store(value); }
  std::atomic<int> channel{0};
  System::CMTEventProvider changed;
  System::CMTEventProvider begun;
  System::CMTEventProvider ended;
};

} // namespace

// The relays run on the notifying thread; the target's lock makes Disconnect
// wait for a relay under way, so that none runs once it has returned.
TEST(TCaptureValueWrapperThreads, NoRelayRunsOnceDisconnectHasReturned)
{
  SSetting setting;
  TCaptureValueWrapper<SSetting, IConstParamInfo, CParamInfo, int, int, Core::IEventProvider> wrapper(
    &setting, &SSetting::GetChannel, &SSetting::SetChannel, nullptr, nullptr, &setting.changed, &setting.begun,
    &setting.ended);
  std::atomic<int> relayed{0};
  CFunctionCommand count([&] { relayed.fetch_add(1); });
  wrapper.GetValueChangedEvent().AddListener(count);
  wrapper.GetCaptureBeginEvent().AddListener(count);
  wrapper.GetCaptureEndEvent().AddListener(count);

  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  std::thread notifier([&] {
    while (!stop.load())
    {
      setting.SetChannel(rounds.load() % 16);
      setting.begun.Notify();
      setting.changed.Notify();
      setting.ended.Notify();
      rounds.fetch_add(1);
    }
  });

  ASSERT_TRUE(WaitUntil([&] { return relayed.load() > 300; }));
  (void)wrapper.IsCaptured(); // read while the relays write it
  (void)wrapper.GetValue();
  wrapper.Disconnect();
  const int atDisconnect = relayed.load();
  const int roundsAtDisconnect = rounds.load();
  EXPECT_TRUE(WaitUntil([&] { return rounds.load() > roundsAtDisconnect + 100; }));
  stop.store(true);
  notifier.join();

  EXPECT_EQ(relayed.load(), atDisconnect);
  EXPECT_FALSE(wrapper.IsCaptured());
  wrapper.GetValueChangedEvent().RemoveListener(&count);
  wrapper.GetCaptureBeginEvent().RemoveListener(&count);
  wrapper.GetCaptureEndEvent().RemoveListener(&count);
}
