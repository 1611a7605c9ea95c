#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/HostLibrary/ControlValues.h"
#include "tests/rtas/TesselExt/RTASPlugin/AdapterFixture.h"

using namespace TesselExt::RTASPlugin;
using namespace TesselExt::RTASPlugin::Testing;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

class CAtomicCountingCommand : public Tessel::Core::ICommand
{
public:
  void Execute() override { count.fetch_add(1, std::memory_order_relaxed); }
  std::atomic<int> count{0};
};

} // namespace

// The editor writes and gestures on the GUI thread, the host sets the control
// on its own thread and MIDI input writes on the audio thread, which also
// reads the value once per block.
TEST(CRTASParamAdapterThreads, EditorHostAndAudioThreadsShareOneAdapter)
{
  SAdapterFixture fixture;
  CRTASParamAdapter& adapter = fixture.process.Input(kGainControl);
  CAtomicCountingCommand changed;
  adapter.GetValueChangedEvent().AddListener(changed);
  // Few enough records for the host's automation log: nothing is dropped.
  constexpr int kRounds = 1000;

  std::thread editor([&] {
    for (int i = 0; i < kRounds; ++i)
    {
      adapter.BeginCapture();
      adapter.SetValue(static_cast<float>(i % 40) - 20.f);
      adapter.EndCapture();
    }
  });
  std::thread host([&] {
    for (int i = 0; i < kRounds; ++i)
      fixture.instance->SetControlValue(kGainControl, ToControlValue(static_cast<double>(i % 17), -20.0, 20.0));
  });
  std::thread audio([&] {
    float sum = 0.f;
    for (int i = 0; i < kRounds; ++i)
    {
      const float value = adapter.GetValue();
      EXPECT_TRUE(value >= -20.f && value <= 20.f) << value;
      sum += value;
      if (i % 100 == 0)
        adapter.SetValue(std::fmod(sum, 20.f));
    }
  });
  editor.join();
  host.join();
  audio.join();
  adapter.GetValueChangedEvent().RemoveListener(&changed);

  // Touches and releases reach the host strictly alternating, one pair per
  // gesture.
  int touches = 0;
  int releases = 0;
  bool touched = false;
  for (const CHostedProcess::SAutomationEvent& event : fixture.instance->TakeAutomationEvents())
  {
    if (event.kind == CHostedProcess::EAutomationKind::kTouch)
    {
      EXPECT_FALSE(touched);
      touched = true;
      ++touches;
    }
    else if (event.kind == CHostedProcess::EAutomationKind::kRelease)
    {
      EXPECT_TRUE(touched);
      touched = false;
      ++releases;
    }
  }
  EXPECT_EQ(fixture.instance->GetDroppedRecordCount(), 0);
  EXPECT_EQ(touches, kRounds);
  EXPECT_EQ(touches, releases);
  EXPECT_GT(changed.count.load(), 0);
}
