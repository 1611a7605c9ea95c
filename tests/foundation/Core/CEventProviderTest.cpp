#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstCommand.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Core;

namespace {

// A command that reports its own destruction.
class CProbeCommand : public ICommand
{
public:
  explicit CProbeCommand(bool& destroyed) : m_destroyed(destroyed) {}
  ~CProbeCommand() override { m_destroyed = true; }
  void Execute() override { ++runs; }
  int runs = 0;

private:
  bool& m_destroyed;
};

class CEventProviderTest : public ::testing::Test
{
protected:
  // A listener that logs its name, then runs its optional action; it keeps
  // its command as a member, as the framework's objects do.
  struct CListener
  {
    CListener(std::string& log, char name) : log(log), name(name) {}
    void Run()
    {
      ++runs;
      log += name;
      if (action)
        action(*this);
    }

    std::string& log;
    char name;
    int runs = 0;
    std::function<void(CListener&)> action;
    TCommand<CListener> command{this, &CListener::Run};
  };

  CListener& Add(char name)
  {
    m_listeners.push_back(std::make_unique<CListener>(log, name));
    provider.AddListener(&m_listeners.back()->command);
    return *m_listeners.back();
  }

  CListener& Find(char name)
  {
    for (auto& listener : m_listeners)
      if (listener->name == name)
        return *listener;
    return *m_listeners.front();
  }

  // Notifies and returns what ran, in order.
  std::string Run()
  {
    log.clear();
    provider.Notify();
    return log;
  }

  CEventProvider provider;
  std::string log;

private:
  std::vector<std::unique_ptr<CListener>> m_listeners;
};

} // namespace

TEST_F(CEventProviderTest, RunsInOrderOfAdditionAndDuplicatesAtEachPosition)
{
  CListener& a = Add('A');
  Add('B');
  provider.AddListener(a.command); // by reference: a second registration
  Add('C');
  EXPECT_EQ(Run(), "ABAC");
  EXPECT_EQ(Run(), "ABAC");
}

TEST_F(CEventProviderTest, ReentrantNotificationSkipsListenersStillRunning)
{
  struct Case
  {
    const char* renotifying; // each renotifies the provider on its first run
    const char* expected;
  };
  const Case cases[] = {
    {"", "ABC"},
    {"B", "ABACC"},   // nested: A and C, not B; then the outer run goes on with C
    {"C", "ABCAB"},   // the nested run comes back round to entries before C
    {"AB", "ABCCBC"}, // in a chain every entry running further up is skipped
  };
  for (const Case& c : cases)
  {
    CEventProvider local;
    std::string localLog;
    std::vector<std::unique_ptr<CListener>> listeners;
    for (char name : std::string("ABC"))
    {
      listeners.push_back(std::make_unique<CListener>(localLog, name));
      CListener& listener = *listeners.back();
      if (std::string(c.renotifying).find(name) != std::string::npos)
        listener.action = [&local](CListener& self) {
          if (self.runs == 1)
            local.Notify();
        };
      local.AddListener(&listener.command);
    }
    local.Notify();
    EXPECT_EQ(localLog, c.expected) << "renotifying: " << c.renotifying;
  }
}

TEST_F(CEventProviderTest, ListenerAddedDuringNotificationRunsInTheSameOne)
{
  // Added by the last listener, so that the end of the list moves too.
  Add('A');
  Add('B').action = [this](CListener& self) {
    if (self.runs == 1)
      Add('D');
  };
  EXPECT_EQ(Run(), "ABD");
  EXPECT_EQ(Run(), "ABD");
}

TEST_F(CEventProviderTest, ListenerRemovedDuringNotification)
{
  // A removes B, the entry right after it, before it is reached: B does not run.
  Add('A').action = [this](CListener&) { provider.RemoveListener(&Find('B').command); };
  Add('B');
  Add('C');
  EXPECT_EQ(Run(), "AC");

  // C removes A, which already ran: this notification is complete.
  CEventProvider other;
  std::string otherLog;
  CListener a(otherLog, 'A');
  CListener c(otherLog, 'C');
  c.action = [&](CListener&) { other.RemoveListener(&a.command); };
  other.AddListener(&a.command);
  other.AddListener(&c.command);
  other.Notify();
  other.Notify();
  EXPECT_EQ(otherLog, "ACC");
}

TEST_F(CEventProviderTest, ListenerMayRemoveAndDeleteItsOwnCommand)
{
  Add('A');
  bool destroyed = false;
  ICommand* self = nullptr;
  struct CSelfRemoving : ICommand
  {
    CSelfRemoving(CEventProvider& provider, ICommand*& self, std::string& log, bool& destroyed)
      : provider(provider), self(self), log(log), destroyed(destroyed) {}
    ~CSelfRemoving() override { destroyed = true; }
    void Execute() override
    {
      log += 'S';
      provider.RemoveListener(self, true); // deletes this command
    }
    CEventProvider& provider;
    ICommand*& self;
    std::string& log;
    bool& destroyed;
  };
  self = new CSelfRemoving(provider, self, log, destroyed);
  provider.AddListener(self);
  Add('C');

  EXPECT_EQ(Run(), "ASC");
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(Run(), "AC");
}

TEST_F(CEventProviderTest, RemoveListenerForms)
{
  bool destroyed = false;
  ICommand* probe = new CProbeCommand(destroyed);
  provider.AddListener(probe);
  provider.AddListener(probe);

  // Removing without the delete form removes every entry, leaves the command.
  provider.RemoveListener(probe);
  provider.Notify();
  EXPECT_EQ(static_cast<CProbeCommand*>(probe)->runs, 0);
  EXPECT_FALSE(destroyed);

  // A null command changes nothing; an unregistered one is deleted on request.
  ICommand* none = nullptr;
  provider.RemoveListener(none, true);
  provider.AddListener(probe);
  provider.RemoveListener(probe, false);
  EXPECT_NE(probe, nullptr);
  EXPECT_FALSE(destroyed);

  provider.AddListener(probe);
  provider.RemoveListener(probe, true);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(probe, nullptr);
  EXPECT_EQ(Run(), "");
}

TEST_F(CEventProviderTest, DestroyingTheProviderLeavesItsListenersAlive)
{
  bool destroyed = false;
  CProbeCommand probe(destroyed);
  {
    CEventProvider local;
    local.AddListener(&probe);
    local.Notify();
  }
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(probe.runs, 1);
}

TEST_F(CEventProviderTest, ForwardsToAnotherProviderThroughAConstCommand)
{
  CEventProvider downstream;
  CListener d(log, 'D');
  downstream.AddListener(&d.command);
  TConstCommand<INotify> forward(&downstream, &INotify::Notify);
  Add('A');
  provider.AddListener(&forward);
  Add('B');
  EXPECT_EQ(Run(), "ADB");
}

TEST_F(CEventProviderTest, NotifyAllocatesNothing)
{
  for (char name : std::string("ABCD"))
    Add(name);
  log.reserve(16);
  Tessel::Testing::CAllocationCounter counter;
  provider.Notify();
  EXPECT_EQ(counter.GetCount(), 0u);
  EXPECT_EQ(log, "ABCD");
}

// A long list finds the entries it removes through an index: order,
// duplicates and removal during a notification behave as in a short one,
// through growing, emptying and growing again.
TEST_F(CEventProviderTest, ALongListRemovesAsAShortOne)
{
  std::string names;
  for (char name = '0'; name < '0' + 40; ++name)
  {
    Add(name);
    names += name;
  }
  CListener& first = Find('0');
  provider.AddListener(first.command);
  // '5' removes itself, '9' and every entry of '0' while it runs.
  Find('5').action = [this, &first](CListener& self) {
    provider.RemoveListener(&self.command);
    provider.RemoveListener(&Find('9').command);
    provider.RemoveListener(&first.command);
  };
  // The second '0', at the end, is removed before it is reached.
  std::string expected = names;
  expected.erase(expected.find('9'), 1);
  EXPECT_EQ(Run(), expected);
  std::string rest = names;
  for (char gone : {'0', '5', '9'})
    rest.erase(rest.find(gone), 1);
  EXPECT_EQ(Run(), rest);

  for (char name : rest)
    provider.RemoveListener(&Find(name).command);
  EXPECT_EQ(Run(), "");
  Find('5').action = nullptr;
  for (char name : names)
    provider.AddListener(Find(name).command);
  provider.RemoveListener(&Find('7').command);
  std::string again = names;
  again.erase(again.find('7'), 1);
  EXPECT_EQ(Run(), again);
}
