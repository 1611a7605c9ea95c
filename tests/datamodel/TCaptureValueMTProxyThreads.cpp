#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/TCaptureValueMTProxy.h"
#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadInvokerSerializer.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;

namespace {

constexpr int kSourceChanges = 2000;

// The editor's arrangement: the source lives on a message-loop thread, and
// the proxy's posts wait in a serializer that the test's thread (the GUI
// thread) drains on the ticks of its timer provider. A timer of the loop
// changes the source whenever the loop has nothing else to do, so that the
// proxy's own writes and gestures interleave with the source's changes.
struct SEditorThreads
{
  SEditorThreads() : serializer(nullptr, &timers, 50)
  {
    serializer.Start();
    EXPECT_TRUE(loop.Start());
  }

  ~SEditorThreads()
  {
    StopChanges();
    // As the editor's window does: no posted command may run once the
    // proxies are gone.
    serializer.Stop();
    serializer.Clear();
  }

  // The change runs on the loop thread until it has run count times.
  void StartChanges(std::function<void(int)> change, int count)
  {
    changer = std::make_unique<CAction>([this, change, count] {
      if (runs.load() < count)
        change(runs.load());
      ++runs;
    });
    loop.AddTimer(0, changer.get());
  }

  void StopChanges()
  {
    if (!changer)
      return;
    Core::ICommand* command = changer.get();
    loop.RemoveTimer(command, false);
    changer.reset();
  }

  // Runs on the loop thread and waits.
  void OnSource(std::function<void()> work)
  {
    CAction action(std::move(work));
    loop.InvokeAndWait(&action, false);
  }

  CHandTimerProvider timers;
  System::CThreadInvokerSerializer serializer;
  System::CMessageLoop loop;
  std::unique_ptr<CAction> changer;
  std::atomic<int> runs{0};
};

TEST(TCaptureValueMTProxyThreads, StringProxyAndItsSourceWriteAtOnceWithoutATornRead)
{
  SEditorThreads threads;
  CCaptureString text;
  {
    CStringProxy proxy(&text, &threads.serializer, &threads.loop);
    // Texts of changing lengths, so that the buffers are reallocated.
    threads.StartChanges([&](int i) { text.SetValue(std::string(static_cast<std::size_t>(i % 97), 's').c_str()); },
                         kSourceChanges);

    for (int i = 0; threads.runs.load() < kSourceChanges; ++i)
    {
      proxy.SetValue(std::string(static_cast<std::size_t>(i % 89), 'g').c_str());
      threads.timers.Tick();
      EXPECT_LE(std::strlen(proxy.GetValue()), 96u);
    }
    threads.StopChanges();
    threads.OnSource([] {});
    threads.timers.Tick();

    std::string source;
    threads.OnSource([&] { source = text.GetValue(); });
    EXPECT_EQ(std::string(proxy.GetValue()), source) << "the proxy ends on the source's value";
    threads.serializer.Stop();
    threads.serializer.Clear();
  }
}

TEST(TCaptureValueMTProxyThreads, FloatProxyEndsInTheSourcesValueAndCaptureState)
{
  SEditorThreads threads;
  CCaptureParam param;
  param.GetParamInfo().SetMax(1.0f);
  {
    CParamProxy proxy(&param, &threads.serializer, &threads.loop);
    threads.StartChanges(
      [&](int i) {
        if (i % 3 == 0)
          param.BeginCapture();
        param.SetValue(static_cast<float>(i % 10) / 10.0f);
        if (i % 3 == 2)
          param.EndCapture();
      },
      kSourceChanges);

    for (int i = 0; threads.runs.load() < kSourceChanges; ++i)
    {
      if (i % 4 == 0)
        proxy.BeginCapture();
      proxy.SetValue(static_cast<float>(i % 7) / 7.0f);
      if (i % 4 == 3)
        proxy.EndCapture();
      threads.timers.Tick();
    }
    threads.StopChanges();
    threads.OnSource([] {});
    threads.timers.Tick();

    float value = -1.0f;
    bool captured = false;
    threads.OnSource([&] {
      value = param.GetValue();
      captured = param.IsCaptured();
    });
    EXPECT_EQ(proxy.GetValue(), value);
    EXPECT_EQ(proxy.IsCaptured(), captured);
    threads.serializer.Stop();
    threads.serializer.Clear();
  }
}

} // namespace
