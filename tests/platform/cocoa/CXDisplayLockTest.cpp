#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/platform/cocoa/CXDisplayLock.h"
#include "tests/support/PollUntil.h"
#include "tests/support/TemporaryFolder.h"

using Tessel::Platform::Cocoa::Testing::CXDisplayLock;
using Tessel::Testing::PollUntil;

namespace {

using namespace std::chrono_literals;

// A process running body with its error output in the file; killed with
// the object if still running.
class CLockChild
{
public:
  CLockChild(const std::string& errors, const std::function<void()>& body)
  {
    m_pid = fork();
    if (m_pid == 0)
    {
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(file, 2);
      body();
      std::_Exit(0);
    }
  }
  ~CLockChild()
  {
    if (m_pid > 0 && !m_ended)
    {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  CLockChild(const CLockChild&) = delete;
  CLockChild& operator=(const CLockChild&) = delete;

  pid_t Pid() const { return m_pid; }
  // Its exit status once it has ended; -1 when it did not exit within the
  // limit (the destructor ends it) or by a signal.
  int Wait(std::chrono::seconds limit)
  {
    int status = 0;
    pid_t ended = 0;
    PollUntil([&] { return (ended = waitpid(m_pid, &status, WNOHANG)) != 0; }, limit, 10ms);
    if (ended != m_pid)
      return -1;
    m_ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Whether it stopped within the limit (a stop lasts until it is continued).
  bool WaitUntilStopped(std::chrono::seconds limit)
  {
    bool stopped = false;
    PollUntil(
      [&] {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG | WUNTRACED) != m_pid)
          return false;
        stopped = WIFSTOPPED(status);
        m_ended = !stopped;
        return true;
      },
      limit, 10ms);
    return stopped;
  }

private:
  pid_t m_pid = -1;
  bool m_ended = false;
};

std::string ReadText(const std::string& path)
{
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Takes the lock and never lets it go of its own accord; stops once it
// holds the lock, when asked, until continued.
void HoldForever(const std::string& path, std::chrono::milliseconds limit, bool stopOnceHeld = false)
{
  const CXDisplayLock lock(path, limit);
  if (stopOnceHeld)
    raise(SIGSTOP);
  for (;;)
    pause();
}

// Until the lock file names the process as its holder (at most 30 s).
bool WaitUntilHeldBy(const std::string& path, pid_t pid)
{
  const std::string expected = "pid " + std::to_string(pid) + ": ";
  return PollUntil([&] { return ReadText(path).compare(0, expected.size(), expected) == 0; }, 30s, 10ms);
}

} // namespace

// A holder hung past its limit ends its own process, saying so; the test
// waiting behind it names it while it waits, then takes the lock and leaves
// no holder named once done.
TEST(CXDisplayLock, AHungHolderEndsItselfAndTheWaiterNamesItThenGoesOn)
{
  const Tessel::Testing::CTemporaryFolder folder("tessel_display_lock");
  const std::string path = folder.Path("display.lock");
  // Stopped from the moment it holds the lock until the waiter has named it:
  // its limit may pass meanwhile, however long the test is held, but the
  // holder, its watchdog stopped with it, ends only once continued.
  CLockChild holder(folder.Path("holder.txt"), [&] { HoldForever(path, 3s, true); });
  ASSERT_TRUE(holder.WaitUntilStopped(30s));
  ASSERT_TRUE(WaitUntilHeldBy(path, holder.Pid()));

  // Says whom it waits for after a second, would give up after 21.
  CLockChild waiter(folder.Path("waiter.txt"), [&] { const CXDisplayLock lock(path, 16s); });
  EXPECT_TRUE(PollUntil([&] { return ReadText(folder.Path("waiter.txt")).find("waits for") != std::string::npos; },
                        30s, 10ms));
  kill(holder.Pid(), SIGCONT);
  EXPECT_EQ(waiter.Wait(30s), 0);
  EXPECT_EQ(holder.Wait(30s), CXDisplayLock::kLimitStatus);

  EXPECT_NE(ReadText(folder.Path("holder.txt")).find("past its limit"), std::string::npos) << ReadText(folder.Path("holder.txt"));
  const std::string waited = ReadText(folder.Path("waiter.txt"));
  EXPECT_NE(waited.find("waits for the display lock " + path + ", held by pid " + std::to_string(holder.Pid()) + ": "),
            std::string::npos)
    << waited;
  EXPECT_EQ(ReadText(path), "");
}

// A holder that outlives its limit without ending (stopped, or built
// without the limit) does not keep the waiter forever: the waiter ends,
// naming it.
TEST(CXDisplayLock, AWaiterGivesUpOnAHolderPastTheLimitNamingIt)
{
  const Tessel::Testing::CTemporaryFolder folder("tessel_display_lock");
  const std::string path = folder.Path("display.lock");
  CLockChild holder(folder.Path("holder.txt"), [&] { HoldForever(path, 600s); });
  ASSERT_TRUE(WaitUntilHeldBy(path, holder.Pid()));

  CLockChild waiter(folder.Path("waiter.txt"), [&] { const CXDisplayLock lock(path, 1000ms); });
  EXPECT_EQ(waiter.Wait(30s), CXDisplayLock::kLimitStatus);
  const std::string waited = ReadText(folder.Path("waiter.txt"));
  EXPECT_NE(waited.find("gives up waiting for the display lock " + path + ": held past its limit by pid " +
                        std::to_string(holder.Pid()) + ": "),
            std::string::npos)
    << waited;
}

// The lock's folder is shared with every user: what another user could plant
// under the lock's name is refused, the process ending with a message, and
// what the name leads to is left as it was. A file of ours left by an
// earlier run is taken.
TEST(CXDisplayLock, TakesOnlyAPlainFileOfItsOwn)
{
  struct SCase
  {
    const char* name;
    // Plants it at path (the other file of the folder: victim); false when
    // it cannot be planted here.
    std::function<bool(const std::string& path, const std::string& victim)> plant;
    // In the refusal; null when the lock is taken.
    const char* refusal;
  };
  const bool root = geteuid() == 0;
  const SCase cases[] = {
    {"a file of ours from an earlier run",
     [](const std::string& path, const std::string&) {
       return static_cast<bool>(std::ofstream(path) << "pid 1: gone");
     },
     nullptr},
    {"a symbolic link to a file",
     [](const std::string& path, const std::string& victim) { return symlink(victim.c_str(), path.c_str()) == 0; },
     ": it is a symbolic link"},
    {"a symbolic link to a missing file",
     [](const std::string& path, const std::string& victim) {
       return symlink((victim + ".made").c_str(), path.c_str()) == 0;
     },
     ": it is a symbolic link"},
    {"a hard link to a file of ours",
     [](const std::string& path, const std::string& victim) { return link(victim.c_str(), path.c_str()) == 0; },
     ": it has other names (hard links)"},
    // Only root can give a file away; root owns what it makes.
    {"a file of another user",
     [root](const std::string& path, const std::string&) {
       const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
       const bool given = root && file >= 0 && fchown(file, 65534, 65534) == 0;
       if (file >= 0)
         close(file);
       return given;
     },
     ": it belongs to user 65534"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    const Tessel::Testing::CTemporaryFolder folder("tessel_display_lock");
    const std::string path = folder.Path("display.lock");
    const std::string victim = folder.Path("victim.txt");
    std::ofstream(victim) << "kept";
    if (!row.plant(path, victim))
    {
      std::printf("[ SKIPPED  ] %s: cannot be planted here\n", row.name);
      continue;
    }

    CLockChild taker(folder.Path("taker.txt"), [&] { const CXDisplayLock lock(path, 30s); });
    const int status = taker.Wait(30s);
    const std::string said = ReadText(folder.Path("taker.txt"));
    EXPECT_EQ(status, row.refusal == nullptr ? 0 : CXDisplayLock::kRefusedStatus) << said;
    if (row.refusal != nullptr)
    {
      EXPECT_NE(said.find("cannot take the display lock " + path + row.refusal), std::string::npos) << said;
    }
    EXPECT_EQ(ReadText(victim), "kept");
    EXPECT_NE(access((victim + ".made").c_str(), F_OK), 0) << "a file made where the planted link leads";
  }
}
