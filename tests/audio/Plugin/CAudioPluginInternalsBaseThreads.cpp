#include "audio/Plugin/CAudioPluginInternalsBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using CInternalsThreads = CPluginInternalsTest;

// The editor's settings dialog changes the global MIDI input settings while
// the host creates and destroys instances, switches the instances between
// following them and not, and the audio thread reads an instance's settings.
TEST_F(CInternalsThreads, GlobalSettingsChangeWhileInstancesComeAndGo)
{
  SInstance reading(new DSP::Testing::CMonoMeterFilter(), nullptr, m_settings.get());
  CAudioPluginDefaultSettings& global = *m_settings->GetDefaultSettings();
  std::atomic<bool> done{false};
  std::atomic<bool> hostDone{false};

  std::thread dialog([&] {
    CMIDIController::CMIDICCSettings settings(10);
    global.GetInputCCSettings(settings);
    for (int round = 0; round < 200 || !hostDone.load(); ++round)
    {
      settings.GetAt(2).SetNumber(round % 128);
      global.SetInputCCSettings(settings);
    }
    settings.GetAt(2).SetNumber(99);
    global.SetInputCCSettings(settings);
  });
  std::thread audio([&] {
    const auto& settings = reading.internals.GetMIDIController().GetInputCCSettings();
    // Every number read is a controller number: the first one or one the
    // dialog wrote.
    int strays = 0;
    while (!done.load())
    {
      const int number = settings.GetAt(2).GetNumber();
      strays += number < 0 || number > 127;
    }
    EXPECT_EQ(strays, 0);
    // The dialog's last write came before done was set.
    EXPECT_EQ(settings.GetAt(2).GetNumber(), 99);
  });
  for (int i = 0; i < 50; ++i)
  {
    SInstance passing(new DSP::Testing::CMonoMeterFilter(), nullptr, m_settings.get());
    passing.internals.GetMIDIInputDefault().SetValue(i % 2 == 0);
    reading.internals.GetMIDIInputDefault().SetValue(false);
    reading.internals.GetMIDIInputDefault().SetValue(true);
  }
  hostDone = true;
  dialog.join();
  done = true;
  audio.join();

  EXPECT_EQ(99, reading.internals.GetMIDIController().GetInputCCSettings().GetAt(2).GetNumber());
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
