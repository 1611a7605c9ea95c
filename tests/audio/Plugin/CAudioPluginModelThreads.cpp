/*
 * Checks how plug-in models load, share, save and release their skin models on the one
 * message-loop thread they have in common. A test writes the model files, connects a plug-in model
 * to the block, and then reads the calls recorded by the services double, the number of live
 * models and the thread holder. Connecting loads the shared model first, because the instance
 * model's parse takes it as an argument. Code that touches a skin model's state goes through
 * OnLoopThread, which needs a running loop thread. Tests that could deadlock run under a watchdog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/Plugin/CAudioPluginModel.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/audio/Plugin/CAudioPluginModelFixtures.h"
#include "tests/foundation/System/CImpossibleThreadStacks.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using Serialization::CMemDataObject;
using SkinEngine::ISkinModel;
using Calls = std::vector<std::string>;

// Lets a lambda serve as a command. Lambdas here capture locals by reference, so a command used as
// a listener must be removed before those locals go.
class CFunctionCommand : public virtual Core::ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> function) : m_function(std::move(function)) {}
  void Execute() override { m_function(); }

private:
  std::function<void()> m_function;
};

// Ends the program when a test hangs (a deadlock) instead of waiting for the
// test runner's time-out.
class CWatchdog
{
public:
  explicit CWatchdog(const char* what)
    : m_thread([this, what] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate makes the wait immune to spurious wake-ups and to a disarm that comes
        // before the wait begins. The result is false only when 20 seconds pass with the flag
        // still unset.
        if (!m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_disarmed; }))
        {
          std::fprintf(stderr, "Hung: %s\n", what);
          // Aborts because a hung thread can't be joined, so an orderly end of the test would hang
          // as well.
          std::abort();
        }
      })
  {
  }
  ~CWatchdog()
  {
    {
      // The flag is set under the mutex, so the change can't slip in between the waiter's check of
      // it and its going to sleep, where the notification would be lost.
      std::lock_guard<std::mutex> lock(m_mutex);
      m_disarmed = true;
    }
    m_done.notify_one();
    // The thread uses the other members until it returns, so they may only be destroyed after the
    // join.
    m_thread.join();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_disarmed = false;
  // Must stay the last member: members are initialised in this order, and the thread uses the
  // mutex, the condition and the flag as soon as it starts.
  std::thread m_thread;
};

class CAudioPluginModelThreads : public CAudioPluginModelTestBase
{
protected:
  // Runs the function on the models' message-loop thread and waits for it.
  static void OnLoopThread(std::function<void()> function)
  {
    // Without a loop thread the assertion leaves only this helper. The calling test goes on with
    // the failure recorded.
    System::CMessageLoopThread* thread = ThreadHolder::GetInstance();
    ASSERT_NE(thread, nullptr);
    thread->InvokeAndWait(new CFunctionCommand(std::move(function)), true);
  }

  int CountCalls(const Calls& calls, const std::string& call)
  {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

TEST_F(CAudioPluginModelThreads, LoadsTheSharedModelFirstAndBothOnTheLoopThread)
{
  WriteModelFiles("instance", "common");
  CAudioPluginModel model;
  model.SetConnections(&m_block);

  // Each model takes four steps, with the log set on it only for the length of its parse. The
  // shared model's four come first, so that the instance parse can be handed the finished
  // "common".
  EXPECT_EQ(m_services.TakeCalls(), (Calls{"CreateModel", "SetMessageLog(log)", "ParseModelFile(shared.model)",
                                           "SetMessageLog(null)", "CreateModel", "SetMessageLog(log)",
                                           "ParsePluginModel(model.model, shared common)", "SetMessageLog(null)"}));
  ASSERT_NE(model.GetModel(), nullptr);
  ASSERT_NE(model.GetSharedModel(), nullptr);
  EXPECT_STREQ(model.GetModel()->GetId(), "instance");
  EXPECT_STREQ(model.GetSharedModel()->GetId(), "common");
  // The instance model publishes from the plug-in model's own copy of the
  // block.
  EXPECT_NE(m_services.connectionsSeen, &m_block);
  // The copied block still points to the same data paths object, which therefore has to outlive
  // the connection.
  EXPECT_EQ(m_services.dataPathsSeen, m_paths.get());

  model.SetConnections(nullptr);
  EXPECT_EQ(model.GetModel(), nullptr);
  EXPECT_EQ(model.GetSharedModel(), nullptr);
  EXPECT_EQ(m_services.live, 0);
  // The claim on the thread lasts as long as the plug-in model.
  EXPECT_NE(ThreadHolder::GetInstance(), nullptr);
}

TEST_F(CAudioPluginModelThreads, ChangesOfBothModelsAndOfPublishedObjectsRaiseTheEvents)
{
  WriteModelFiles("instance", "common");
  CAudioPluginModel model;
  model.SetConnections(&m_block);
  // Atomic because the listeners count on the loop thread while the test thread reads.
  std::atomic<int> stateChanges{0};
  std::atomic<int> flaggedChanges{0};
  CFunctionCommand countState([&] { ++stateChanges; });
  CFunctionCommand countFlagged([&] { ++flaggedChanges; });
  model.GetStateChangedEvent().AddListener(countState);
  model.GetFlaggedStateChangedEvent().AddListener(countFlagged);
  CFakeSkinModel* instance = FakeOf(model.GetModel());
  CFakeSkinModel* shared = FakeOf(model.GetSharedModel());
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(shared, nullptr);

  // There are three sources for each event: the instance model, the shared model and the command
  // handed out for published objects. Each fires once, so the count reaches 3, and the other
  // event's count must not move.
  OnLoopThread([&] { instance->stateChanged.Notify(); });
  OnLoopThread([&] { shared->stateChanged.Notify(); });
  OnLoopThread([&] { instance->publishedStateCommand->Execute(); });
  EXPECT_EQ(stateChanges, 3);
  EXPECT_EQ(flaggedChanges, 0);
  OnLoopThread([&] { instance->flaggedStateChanged.Notify(); });
  OnLoopThread([&] { shared->flaggedStateChanged.Notify(); });
  OnLoopThread([&] { instance->publishedFlaggedStateCommand->Execute(); });
  EXPECT_EQ(stateChanges, 3);
  EXPECT_EQ(flaggedChanges, 3);

  // The commands are declared after the model and so are destroyed before it. Left registered,
  // they would dangle in its events.
  model.GetStateChangedEvent().RemoveListener(&countState);
  model.GetFlaggedStateChangedEvent().RemoveListener(&countFlagged);
  // The models check, when deleted, that no listener was left behind.
}

struct CParseErrorCase
{
  const char* name;
  const char* sharedText;
  const char* modelText;
  bool sharedLoaded;
  bool modelLoaded;
  // The recorded call expected for the instance model. Its text also tells whether a shared model
  // was handed to the parse.
  const char* instanceParse;
};

// A model whose parse logs an error is dropped; the plug-in runs without it.
TEST_F(CAudioPluginModelThreads, AModelWhoseParseLogsAnErrorIsDropped)
{
  const CParseErrorCase cases[] = {
    {"both parse", "common", "instance", true, true, "ParsePluginModel(model.model, shared common)"},
    {"shared model fails", "error", "instance", false, true, "ParsePluginModel(model.model, no shared)"},
    {"instance model fails", "common", "error", true, false, "ParsePluginModel(model.model, shared common)"},
    {"both fail", "error", "error", false, false, "ParsePluginModel(model.model, no shared)"},
  };
  for (const CParseErrorCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteModelFiles(c.modelText, c.sharedText);
    // Destroyed at the end of each round, which empties the shared model cache. Otherwise the next
    // round would get the cached model and not read the rewritten file.
    CAudioPluginModel model;
    model.SetConnections(&m_block);
    EXPECT_EQ(CountCalls(m_services.TakeCalls(), c.instanceParse), 1);
    EXPECT_EQ(model.GetSharedModel() != nullptr, c.sharedLoaded);
    EXPECT_EQ(model.GetModel() != nullptr, c.modelLoaded);
    // What was dropped is deleted at once.
    EXPECT_EQ(m_services.live, int{c.sharedLoaded} + int{c.modelLoaded});

    CMemDataObject saved;
    EXPECT_TRUE(model.Serialize(saved));
    EXPECT_EQ(saved.HasKey("instance"), c.modelLoaded);
  }
}

TEST_F(CAudioPluginModelThreads, InstancesShareOneSharedModelPerPath)
{
  WriteModelFiles("instance", "common");
  auto first = std::make_unique<CAudioPluginModel>();
  auto second = std::make_unique<CAudioPluginModel>();
  first->SetConnections(&m_block);
  second->SetConnections(&m_block);
  EXPECT_EQ(CountCalls(m_services.TakeCalls(), "ParseModelFile(shared.model)"), 1);
  ASSERT_NE(first->GetSharedModel(), nullptr);
  EXPECT_EQ(first->GetSharedModel(), second->GetSharedModel());
  EXPECT_NE(first->GetModel(), second->GetModel());
  // One shared model and two instance models.
  EXPECT_EQ(m_services.live, 3);

  // Takes the first instance model with it, while the shared model stays for the second plug-in.
  // Only the release of the last user deletes it.
  first.reset();
  EXPECT_EQ(m_services.live, 2);
  ASSERT_NE(second->GetSharedModel(), nullptr);
  OnLoopThread([&] { EXPECT_EQ(FakeOf(second->GetSharedModel())->id, "common"); });

  second.reset();
  EXPECT_EQ(m_services.live, 0);
  // The cache is empty again: the next instance loads the file anew.
  CAudioPluginModel third;
  third.SetConnections(&m_block);
  EXPECT_EQ(CountCalls(m_services.TakeCalls(), "ParseModelFile(shared.model)"), 1);
  EXPECT_NE(third.GetSharedModel(), nullptr);
}

TEST_F(CAudioPluginModelThreads, ASharedModelThatFailedIsTriedAgainByTheNextInstance)
{
  WriteModelFiles("instance", "error");
  CAudioPluginModel first;
  first.SetConnections(&m_block);
  EXPECT_EQ(first.GetSharedModel(), nullptr);

  WriteFile("shared.model", "common");
  CAudioPluginModel second;
  second.SetConnections(&m_block);
  // The calls have not been taken since the start of the test, so this counts the failed parse and
  // the successful one: a failure is not cached.
  EXPECT_EQ(CountCalls(m_services.TakeCalls(), "ParseModelFile(shared.model)"), 2);
  EXPECT_NE(second.GetSharedModel(), nullptr);
  // Connecting the first again fetches the now cached model.
  first.SetConnections(&m_block);
  EXPECT_EQ(first.GetSharedModel(), second.GetSharedModel());
  EXPECT_EQ(CountCalls(m_services.TakeCalls(), "ParseModelFile(shared.model)"), 0);
}

TEST_F(CAudioPluginModelThreads, ConnectingAgainReloadsOnlyTheInstanceModel)
{
  WriteModelFiles("first", "common");
  CAudioPluginModel model;
  model.SetConnections(&m_block);
  const ISkinModel* shared = model.GetSharedModel();
  ASSERT_NE(shared, nullptr);
  // Discards the calls of the first connection, so that the next list holds those of the second
  // alone.
  m_services.TakeCalls();

  WriteFile("model.model", "second");
  model.SetConnections(&m_block);
  // No call for shared.model appears: the plug-in keeps its shared model and passes it to the new
  // instance parse.
  EXPECT_EQ(m_services.TakeCalls(), (Calls{"CreateModel", "SetMessageLog(log)",
                                           "ParsePluginModel(model.model, shared common)", "SetMessageLog(null)"}));
  ASSERT_NE(model.GetModel(), nullptr);
  EXPECT_STREQ(model.GetModel()->GetId(), "second");
  EXPECT_EQ(model.GetSharedModel(), shared);
  // The first instance model was deleted.
  EXPECT_EQ(m_services.live, 2);
}

TEST_F(CAudioPluginModelThreads, ClaimsCreateTheThreadOncePerUsePeriod)
{
  WriteModelFiles("instance", "common");
  std::vector<std::unique_ptr<CAudioPluginModel>> models;
  System::CMessageLoopThread* thread = nullptr;
  std::thread::id loopThread;
  for (int i = 0; i < 3; ++i)
  {
    models.push_back(std::make_unique<CAudioPluginModel>());
    CAudioPluginModel& model = *models.back();
    // Every hand-over of a model claims the thread; only the first counts.
    model.SetConnections(&m_block);
    // Saving and restoring are hand-overs to the loop thread as well, so they take part in the
    // claims being tested.
    CMemDataObject state;
    model.Serialize(state);
    model.DeSerialize(state);
    model.SetConnections(&m_block);
    if (i == 0)
    {
      // Taken after the first model's hand-overs. The later rounds must find the same holder
      // object and run on the same thread id.
      thread = ThreadHolder::GetInstance();
      loopThread = m_services.lastThread;
    }
    EXPECT_EQ(ThreadHolder::GetInstance(), thread);
    EXPECT_EQ(m_services.lastThread.load(), loopThread);
  }
  ASSERT_NE(thread, nullptr);

  // The thread outlives the models that go first, including the one that started it, and ends with
  // the last claim.
  models[0].reset();
  models[1].reset();
  EXPECT_EQ(ThreadHolder::GetInstance(), thread);
  models[2].reset();
  EXPECT_EQ(ThreadHolder::GetInstance(), nullptr);

  // A new use period creates a new thread.
  CAudioPluginModel fourth;
  fourth.SetConnections(&m_block);
  // Only its presence is checked, since a new thread may well get the address or the id of the old
  // one.
  EXPECT_NE(ThreadHolder::GetInstance(), nullptr);
  EXPECT_NE(fourth.GetModel(), nullptr);
}

TEST_F(CAudioPluginModelThreads, InstancesOnSeveralThreadsShareTheLoop)
{
  WriteModelFiles("instance", "common");
  CWatchdog watchdog("instances on several threads");
  std::vector<std::thread> hosts;
  for (int t = 0; t < 4; ++t)
    hosts.emplace_back([this] {
      // Twenty connections in all, overlapping in no fixed order. The last claim may go in one
      // host thread just as another makes a new one, so the loop can end and start again in
      // between.
      for (int i = 0; i < 5; ++i)
      {
        CAudioPluginModel model;
        model.SetConnections(&m_block);
        EXPECT_NE(model.GetModel(), nullptr);
        EXPECT_NE(model.GetSharedModel(), nullptr);
        CMemDataObject state;
        model.Serialize(state);
        EXPECT_TRUE(state.HasKey("instance"));
        model.SetConnections(nullptr);
      }
    });
  // The joins come before the watchdog's destructor, so a host thread that hangs is still caught.
  for (std::thread& host : hosts)
    host.join();
}

// A loop whose thread could not start would never run a hand-over: the
// plug-in then runs without models instead of waiting for ever.
TEST_F(CAudioPluginModelThreads, WithoutALoopThreadThePluginRunsWithoutModels)
{
  WriteModelFiles("instance", "common");
  // Created before thread stacks are made impossible, because the watchdog needs a thread of its
  // own. It also outlives the inner scope and so covers the model's destruction.
  CWatchdog watchdog("a loop thread that cannot start");
  {
    Tessel::Testing::CImpossibleThreadStacks impossible;
    CAudioPluginModel model;
    model.SetConnections(&m_block);
    EXPECT_EQ(model.GetModel(), nullptr);
    EXPECT_EQ(model.GetSharedModel(), nullptr);
    model.SetConnections(nullptr);
  }
  EXPECT_TRUE(m_services.TakeCalls().empty());
}

struct CStateCase
{
  const char* name;
  const char* id;
  // Where the state is stored: the model's identifier, or "model" when it has none.
  const char* key;
};

TEST_F(CAudioPluginModelThreads, TheStateIsKeptUnderTheModelIdentifier)
{
  const CStateCase cases[] = {
    {"identifier", "instance", "instance"},
    {"no identifier", "", "model"},
  };
  for (const CStateCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteModelFiles(c.id, "common");
    CAudioPluginModel model;
    model.SetConnections(&m_block);
    CFakeSkinModel* fake = FakeOf(model.GetModel());
    ASSERT_NE(fake, nullptr);
    // The value belongs to the loop thread, so the test sets and reads it there.
    OnLoopThread([&] { fake->value = 7; });

    CMemDataObject saved;
    EXPECT_TRUE(model.Serialize(saved));
    EXPECT_TRUE(saved.HasKey(c.key));
    // Overwrites the 7 after saving, so that finding 7 again proves it came from the saved state.
    OnLoopThread([&] { fake->value = 0; });
    EXPECT_TRUE(model.DeSerialize(saved));
    OnLoopThread([&] { EXPECT_EQ(fake->value, 7); });

    // A state without the model's key, or with nothing under it, leaves
    // the model as it is.
    CMemDataObject otherKey;
    // The complete valid state sits one level down under a foreign key, so it would be applied
    // only if the key were ignored.
    otherKey.WriteObject("other", saved);
    CMemDataObject emptyUnderKey;
    emptyUnderKey.WriteObject(c.key, CMemDataObject());
    for (const CMemDataObject* state : {&otherKey, &emptyUnderKey})
    {
      EXPECT_TRUE(model.DeSerialize(*state));
      OnLoopThread([&] { EXPECT_EQ(fake->value, 7); });
    }
  }
}

// A listener on the loop thread that saves the plug-in state (as the undo
// history does on a model change) must not wait for itself.
TEST_F(CAudioPluginModelThreads, AHandOverFromTheLoopThreadRunsAtOnce)
{
  WriteModelFiles("instance", "common");
  CAudioPluginModel model;
  model.SetConnections(&m_block);
  CMemDataObject saved;
  // Runs inside the model's notification on the loop thread. Serialize hands over to that same
  // thread, so queuing the work and waiting for it would never end.
  CFunctionCommand save([&] { model.Serialize(saved); });
  model.GetStateChangedEvent().AddListener(save);
  CFakeSkinModel* fake = FakeOf(model.GetModel());
  ASSERT_NE(fake, nullptr);
  {
    CWatchdog watchdog("hand-over from the loop thread");
    OnLoopThread([&] {
      fake->value = 3;
      fake->stateChanged.Notify();
    });
  }
  // The hand-over has been waited for, so the listener is done and the test thread can read the
  // state without a lock.
  EXPECT_TRUE(saved.HasKey("instance"));
  // The command is destroyed before the model, so it has to leave the event first.
  model.GetStateChangedEvent().RemoveListener(&save);
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
