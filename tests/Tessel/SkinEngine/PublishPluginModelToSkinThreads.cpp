#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "tests/Tessel/SkinEngine/PluginFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/CReaderHandshake.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

// The host and a settings dialog change parameters, outputs, MIDI settings
// and the last message on their thread while the model's thread ticks and
// reads through the model; the changes reach the model's listeners on the
// model's thread only, and the last ones are seen once the ticks catch up.
TEST(PublishPluginModelToSkinThreads, SourcesChangeOnAnotherThreadWhileTheModelTicks)
{
  constexpr int kRounds = 5000;
  SPlugin plugin;
  STickedModel ticked;
  const std::thread::id modelThread = std::this_thread::get_id();
  std::atomic<int> offThread{0};
  int heard = 0;
  CCall change([&] {
    ++heard;
    if (std::this_thread::get_id() != modelThread)
      ++offThread;
  });
  PublishPluginModelToSkin(&plugin.connections, ticked.model.get(), nullptr, &change, &change, &change, &change);
  ISkinDynamicObjectsDictionary& objects = ticked.model->GetObjects();
  IParamObject* input = FindObjectById<IParamObject>(objects, "dsp.input2", false);
  IConstParamObject* output = FindObjectById<IConstParamObject>(objects, "dsp.output0", false);
  IParamObject* cc = FindObjectById<IParamObject>(objects, "midi.input0.cc", false);
  IParamObject* enabled = FindObjectById<IParamObject>(objects, "midi.output1.enabled", false);
  IConstParamObject* channel = FindObjectById<IConstParamObject>(objects, "midi.last_message.channel", false);
  ASSERT_TRUE(input && output && cc && enabled && channel);

  std::atomic<bool> done{false};
  Tessel::Testing::CReaderHandshake handshake;
  std::thread host([&] {
    for (int round = 1; round <= kRounds; ++round)
    {
      if (round == kRounds / 2)
        handshake.AwaitReads();
      plugin.inputs[2]->SetValue(static_cast<float>(round));
      plugin.outputs[0]->SetValue(static_cast<float>(round % 2));
      plugin.InputSetting(0).SetNumber(round % 128);
      plugin.OutputSetting(1).SetEnabled(round % 2 == 0);
      plugin.midi.GetLastMIDICCMessage().SetChannel(1 + round % 16);
    }
    done = true;
  });
  float sum = 0.0f;
  while (!done)
  {
    ticked.timer.Tick();
    sum += input->GetValue() + output->GetValue() + cc->GetValue() + enabled->GetValue() + channel->GetValue();
    handshake.Read();
  }
  host.join();
  ticked.timer.Tick();

  EXPECT_GE(sum, 0.0f);
  EXPECT_GT(heard, 0);
  EXPECT_EQ(offThread.load(), 0);
  EXPECT_EQ(input->GetValue(), static_cast<float>(kRounds));
  EXPECT_EQ(cc->GetValue(), static_cast<float>(kRounds % 128));
  EXPECT_EQ(enabled->GetValue(), 1.0f);
  EXPECT_EQ(channel->GetValue(), static_cast<float>(1 + kRounds % 16));
  // Nothing is pending once the last tick has run.
  const int before = heard;
  ticked.timer.Tick();
  EXPECT_EQ(heard, before);
}

} // namespace
