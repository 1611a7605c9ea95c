/*
 * Uses the global settings of an audio plug-in from several threads at once. A table describes
 * each group of settings by its event, setter and getter, so that one procedure can check the
 * locking of all three. Further tests mix setters, getters, loads and saves on one object, and let
 * several threads race to initialise a shared configuration. Threads are joined before the final
 * checks, so those read settled results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "tests/audio/Plugin/CAudioPluginDefaultSettingsFixtures.h"
#include "tests/support/PollUntil.h"

using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;
using Tessel::Core::TCommand;

namespace {

using CMIDISettings = CAudioPluginDefaultSettings::CMIDICCSettings;
using CAutomations = CAudioPluginDefaultSettings::CAutomationSettings;
using namespace std::chrono_literals;

// Whether a call made on another thread finished within the wait.
bool FinishesWithin(const std::atomic<bool>& done, std::chrono::milliseconds wait)
{
  // Asks repeatedly instead of joining, so a thread that is stuck gives false and the test can go
  // on.
  return Tessel::Testing::PollUntil([&] { return done.load(); }, wait, 1ms);
}

// One group of settings as three calls. The event function returns a reference, because listeners
// must be added to the event in the settings object.
struct SGroup
{
  const char* name;
  std::function<Tessel::Core::IEventProvider&(CAudioPluginDefaultSettings&)> event;
  std::function<void(CAudioPluginDefaultSettings&)> set;
  std::function<void(const CAudioPluginDefaultSettings&)> get;
};

std::vector<SGroup> Groups()
{
  // The event lambdas state "auto&" as return type, since plain auto would drop the reference. The
  // setters pass two fresh items, matching the two infos per list in the test that uses this
  // table.
  return {
    {"inputs", [](CAudioPluginDefaultSettings& s) -> auto& { return s.GetInputCCSettingsChangedEvent(); },
     [](CAudioPluginDefaultSettings& s) { s.SetInputCCSettings(CMIDISettings(2)); },
     [](const CAudioPluginDefaultSettings& s) {
       CMIDISettings target(2);
       s.GetInputCCSettings(target);
     }},
    {"outputs", [](CAudioPluginDefaultSettings& s) -> auto& { return s.GetOutputCCSettingsChangedEvent(); },
     [](CAudioPluginDefaultSettings& s) { s.SetOutputCCSettings(CMIDISettings(2)); },
     [](const CAudioPluginDefaultSettings& s) {
       CMIDISettings target(2);
       s.GetOutputCCSettings(target);
     }},
    {"automation", [](CAudioPluginDefaultSettings& s) -> auto& { return s.GetAutomationSettingsChangedEvent(); },
     [](CAudioPluginDefaultSettings& s) { s.SetAutomationSettings(CAutomations(2)); },
     [](const CAudioPluginDefaultSettings& s) {
       CAutomations target(2);
       s.GetAutomationSettings(target);
     }},
  };
}

} // namespace

// While a group's listeners run, another thread's getter of that group waits
// for them; getters of the other groups go on.
TEST(CAudioPluginDefaultSettingsThreads, ListenersRunInsideTheirGroupsLockOnly)
{
  const CScratchUserFolder folder;
  CAudioPluginDllFilePaths paths;
  CAudioPluginDefaultSettings settings(&paths);
  settings.SetParamInfos(CParamInfoList(2), CParamInfoList(2));
  const std::vector<SGroup> groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g)
  {
    const SGroup& group = groups[g];
    // Takes the next group and wraps round after the last, so the third group is paired with the
    // first.
    const SGroup& other = groups[(g + 1) % groups.size()];
    std::atomic<bool> sameDone{false};
    std::atomic<bool> otherDone{false};
    bool sameWaited = false;
    bool otherFinished = false;
    // Declared outside the listener because they can be joined only after the setter has returned.
    // Joining the same-group thread inside the listener would never end: it waits for the lock
    // that the setter holds.
    std::thread sameGroup;
    std::thread otherGroup;
    struct CListener
    {
      std::function<void()> run;
      void OnChanged() { run(); }
    } listener{[&] {
      // Both readers start from inside the notification, so they run while the setter is still
      // busy with its listeners.
      sameGroup = std::thread([&] {
        group.get(settings);
        sameDone = true;
      });
      otherGroup = std::thread([&] {
        other.get(settings);
        otherDone = true;
      });
      // The long limit is for slow machines only, as the wait ends once the getter is done. It
      // comes first, which also gives the same-group getter more time to finish wrongly before it
      // is checked.
      otherFinished = FinishesWithin(otherDone, 10s);
      // Here running out of time is the expected result, so a passing run spends the whole 50 ms
      // for each group.
      sameWaited = !FinishesWithin(sameDone, 50ms);
    }};
    TCommand<CListener> command(&listener, &CListener::OnChanged);
    group.event(settings).AddListener(command);
    group.set(settings);
    group.event(settings).RemoveListener(&command);
    sameGroup.join();
    otherGroup.join();
    EXPECT_TRUE(sameWaited) << group.name;
    EXPECT_TRUE(otherFinished) << group.name << " blocks " << other.name;
    // The waiting getter must go through once the setter has let go of the lock.
    EXPECT_TRUE(sameDone.load()) << group.name;
  }
}

// Mixes all operations on one object. Only the input setter's thread may cause notifications, one
// per call, so the total has to be exactly 40 although loads change the same settings.
TEST(CAudioPluginDefaultSettingsThreads, SettersGettersLoadsAndSavesRunTogether)
{
  const CScratchUserFolder folder;
  CAudioPluginDllFilePaths paths;
  CAudioPluginDefaultSettings settings(&paths);
  settings.SetParamInfos(CParamInfoList(3), CParamInfoList(2));
  std::atomic<int> notifications{0};
  struct CCounter
  {
    // Atomic, so the count stays correct whichever thread the listener is called on.
    std::atomic<int>& count;
    void OnChanged() { ++count; }
  } counter{notifications};
  TCommand<CCounter> command(&counter, &CCounter::OnChanged);
  settings.GetInputCCSettingsChangedEvent().AddListener(command);

  constexpr int kRounds = 40;
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    CMIDISettings inputs(3);
    for (int i = 0; i < kRounds; ++i)
    {
      inputs.GetAt(i % 3).SetNumber(i);
      settings.SetInputCCSettings(inputs);
    }
  });
  threads.emplace_back([&] {
    CMIDISettings inputs(3);
    for (int i = 0; i < kRounds; ++i)
      settings.GetInputCCSettings(inputs);
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i)
    {
      // Alternates between a path outside the data folder and one inside it, so saves meet both
      // the absolute and the relative form.
      settings.SetSkinFile(i % 2 ? "/a.xml" : "/plugins/Phaser data/b.xml");
      char* path = nullptr;
      settings.GetSkinFile(path);
      // The caller owns the string, and it was allocated with new[].
      delete[] path;
    }
  });
  // Two threads save at the same time, so their writes to the one settings file compete with each
  // other and with the loading thread.
  for (int saver = 0; saver < 2; ++saver)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds / 4; ++i)
        settings.Save();
    });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds / 4; ++i)
    {
      settings.Load();
      settings.SetDefaultOutputRefreshRate(30.0);
      (void)settings.GetOutputRefreshRate();
    }
  });
  for (std::thread& thread : threads)
    thread.join();
  settings.GetInputCCSettingsChangedEvent().RemoveListener(&command);

  EXPECT_EQ(kRounds, notifications.load());
  Tessel::Serialization::CXmlDataObject saved("Root", 0);
  // A file mixed from two saves would not parse. The listing below shows in addition that no
  // temporary file was left over.
  EXPECT_TRUE(saved.LoadFromFile(folder.GetSettingsPath().c_str())) << "every save replaced the file whole";
  EXPECT_EQ("global.pref ", folder.ListSettingsFolder());
}

// Whichever thread initialises first, Init must not return to the others until the settings file
// has been read.
TEST(CAudioPluginDefaultSettingsThreads, ConcurrentFirstInitsInitialiseOnce)
{
  const CScratchUserFolder folder;
  folder.WriteSettingsFile("<GlobalSettings><inputCCSettings><item2><channel>9</channel></item2>"
                           "</inputCCSettings></GlobalSettings>");
  TAudioPluginConfig<CAudioPluginDllFilePaths> config;
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed. -1 marks a thread that stored
  // nothing.
  std::vector<int> seen(4, -1);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Holds each thread until all four have arrived, so that their calls to Init overlap as far
      // as possible.
      ++ready;
      while (ready.load() < 4)
        std::this_thread::yield();
      // The input counts run from 3 to 6, so input 2, the one in the file, exists whichever call
      // wins.
      config.Init(CParamInfoList(3 + t), CParamInfoList(2));
      CMIDISettings inputs(3);
      config.GetDefaultSettings()->GetInputCCSettings(inputs);
      seen[t] = inputs.GetAt(2).GetChannel();
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(9, seen[t]) << "thread " << t << " returned before the file was read";
}
