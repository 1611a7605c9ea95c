/*
 * Drives one hosted fixture process from four threads at once, then proves by exact counts that no
 * automation record and no render was lost. The loop lengths fix the totals: a rendered block
 * brings one post, and an editor gesture brings one touch, one post and one release. Records are
 * drained while the writers run and once more after they have all ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tests/platform/HostLibrary/Host/FixturePlugin.h"

using namespace Tessel::Platform::HostLibrary;
using namespace Tessel::Platform::HostLibrary::Testing;
using EKind = CHostedProcess::EAutomationKind;

// The audio thread renders blocks whose MIDI writes automation, while an
// editor thread makes gestures on the gain, the host thread plays back the
// mode and the bypass, and a third thread takes the records.
TEST(CHostedProcessThreads, RendersWhileControlsAreWrittenPostedAndRecordedElsewhere)
{
  constexpr int kBlocks = 2000;
  constexpr int kGestures = 500;
  constexpr int32_t kFrames = 64;
  const auto host = CPluginHost::Create(&CreateFixtureGroup);
  ASSERT_NE(nullptr, host);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(nullptr, instance);
  auto& plugin = dynamic_cast<CFixtureProcess&>(instance->GetProcess());
  ASSERT_TRUE(instance->SetSampleRate(48000));
  ASSERT_TRUE(instance->ResetToDefaults());
  // The totals checked at the end are exact, so records left by the set-up must be gone before a
  // thread starts.
  instance->TakeAutomationEvents();

  std::atomic<bool> done{false};
  std::vector<CHostedProcess::SAutomationEvent> records;
  std::thread audio([&] {
    std::vector<float> left(kFrames, 0.5f), right(kFrames, 0.5f), outLeft(kFrames), outRight(kFrames);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    for (int block = 0; block < kBlocks; ++block)
    {
      // Block 100 puts the event at frame 100 % 64 = 36, inside the block, with data byte 100,
      // which the fixture turns into a gain of 2 * 100 / 127, about 1.57.
      const SMIDIEvent volume{block % kFrames, 3, {0xB0, 7, static_cast<uint8_t>(block % 128), 0, 0, 0, 0, 0}};
      instance->Render(inputs, outputs, kFrames, &volume, 1);
      instance->TakeSentMIDIEvents();
    }
  });
  std::thread editor([&] {
    for (int gesture = 0; gesture < kGestures; ++gesture)
      plugin.EditGain((gesture % 10) / 5.0);
  });
  std::thread playback([&] {
    for (int step = 0; step < kGestures; ++step)
    {
      // Steps 0 to 3 cover the mode's whole range. These host writes are expected to leave no
      // kPost record, so the post total below leaves them out.
      instance->SetControlValue(kModeControl, ToControlValue(step % 4, 0.0, kModeMax));
      instance->SetControlValue(kBypassControl, step % 2 == 0 ? CPluginControl_OnOff::kOn : CPluginControl_OnOff::kOff);
      instance->GetControlValueText(kGainControl, instance->GetControlValue(kGainControl), 16);
    }
  });
  std::thread recorder([&] {
    while (!done.load())
    {
      for (const auto& record : instance->TakeAutomationEvents())
        records.push_back(record);
    }
  });
  audio.join();
  editor.join();
  playback.join();
  // Set only after the three writers are joined. The recorder may still leave before seeing their
  // last records, so the final take below is needed; after its join, the vector belongs to this
  // thread alone.
  done.store(true);
  recorder.join();
  for (const auto& record : instance->TakeAutomationEvents())
    records.push_back(record);

  int posts = 0, touches = 0, releases = 0;
  for (const auto& record : records)
  {
    posts += record.kind == EKind::kPost;
    touches += record.kind == EKind::kTouch;
    releases += record.kind == EKind::kRelease;
  }
  // 2000 posts from the MIDI and 500 from the gestures make 2500.
  EXPECT_EQ(kBlocks + kGestures, posts);
  EXPECT_EQ(kGestures, touches);
  EXPECT_EQ(kGestures, releases);
  EXPECT_EQ(0, instance->GetDroppedRecordCount());
  EXPECT_EQ(kBlocks, plugin.m_renders.load());
}
