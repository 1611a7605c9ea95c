#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace Tessel::Platform::Cocoa::Testing {

// The display for the scope, taken in turn with every other test process on
// it that asks too: those that move the real pointer, and those that run
// application-modal panels (which start GNUstep's daemons and talk to them).
//
// A hold is bounded: a holder that keeps the display past the hold limit
// (a test hung in a modal loop) ends its own process with a message, so
// that the GUI tests queued behind it go on instead of each waiting out its
// timeout. The holder writes its process id and command line into the lock
// file; a waiter that has waited a sixteenth of the limit says whom it waits
// for, and one that sees the same holder for a third more than the limit (a
// holder stopped, or of a build without the limit) ends its own process,
// naming it.
//
// The lock file lies in the folder every user shares: only a plain file of
// our own with no other name is taken. A symbolic link, another user's file
// or a hard link planted under its name is refused (the lock's writes would
// land in its target). A process whose lock cannot be taken ends, saying
// why, rather than run without the display to itself.
class CXDisplayLock
{
public:
  // Far above what a test holds the display for (seconds, under the
  // sanitizers on a loaded machine), below the 300 s limit of an entry of
  // one test: its wait for a hung holder and its own run fit in it.
  static constexpr std::chrono::seconds kHoldLimit{180};
  // The exit status of a process ended by a limit of the lock.
  static constexpr int kLimitStatus = 86;
  // The exit status of a process whose lock could not be taken.
  static constexpr int kRefusedStatus = 87;

  CXDisplayLock() : CXDisplayLock(DisplayLockPath(), kHoldLimit) {}

  CXDisplayLock(const std::string& path, std::chrono::milliseconds holdLimit) : m_path(path), m_limit(holdLimit)
  {
    m_file = OpenOwnFile();
    Wait();
    WriteHolder();
    m_watchdog = std::thread([this] { Watch(); });
  }

  ~CXDisplayLock()
  {
    if (m_watchdog.joinable())
    {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
      }
      m_releasedChanged.notify_one();
      m_watchdog.join();
    }
    if (m_file >= 0)
    {
      // No stale holder for the next waiter to name (should this fail, the
      // next holder writes over it).
      const int cleared = ftruncate(m_file, 0);
      static_cast<void>(cleared);
      close(m_file);
    }
  }

  CXDisplayLock(const CXDisplayLock&) = delete;
  CXDisplayLock& operator=(const CXDisplayLock&) = delete;

  // "/tmp/tessel-x-display-<DISPLAY>.lock".
  static std::string DisplayLockPath()
  {
    const char* display = std::getenv("DISPLAY");
    return std::string("/tmp/tessel-x-display-") + (display != nullptr ? display : "") + ".lock";
  }

  // What the holder wrote: "pid <n>: <command line>"; empty when none.
  static std::string ReadHolder(int file)
  {
    std::string text(512, '\0');
    const ssize_t count = pread(file, &text[0], text.size(), 0);
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return text;
  }

private:
  using Clock = std::chrono::steady_clock;

  // The lock file, made when missing; the process ends (saying why) when
  // it is not a plain file of ours with that one name.
  int OpenOwnFile() const
  {
    const int file = open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
      Refuse(errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    struct stat status = {};
    if (fstat(file, &status) != 0)
      Refuse(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
      Refuse("it is not a plain file");
    if (status.st_uid != geteuid())
      Refuse("it belongs to user " + std::to_string(status.st_uid));
    if (status.st_nlink != 1)
      Refuse("it has other names (hard links)");
    return file;
  }

  [[noreturn]] void Refuse(const std::string& why) const
  {
    Say("cannot take the display lock " + m_path + ": " + why);
    std::_Exit(kRefusedStatus);
  }

  // Until the lock is ours: polled (a blocking wait could not say whom it
  // waits for), each holder timed from when it was first seen.
  void Wait()
  {
    constexpr std::chrono::milliseconds kPollPeriod(20);
    const Clock::duration reportAfter = m_limit / 16;
    const Clock::duration giveUpAfter = m_limit + m_limit / 3;
    const Clock::time_point start = Clock::now();
    std::string holder = ReadHolder(m_file);
    Clock::time_point holderSeen = start;
    bool reported = false;
    while (flock(m_file, LOCK_EX | LOCK_NB) != 0)
    {
      if (errno != EWOULDBLOCK && errno != EINTR)
        Refuse(std::strerror(errno));
      const Clock::time_point now = Clock::now();
      const std::string current = ReadHolder(m_file);
      if (current != holder)
      {
        holder = current;
        holderSeen = now;
        reported = false;
      }
      if (!reported && now - start >= reportAfter)
      {
        reported = true;
        Say("waits for the display lock " + m_path + ", held by " + Named(holder));
      }
      if (now - holderSeen >= giveUpAfter)
      {
        Say("gives up waiting for the display lock " + m_path + ": held past its limit by " + Named(holder));
        std::_Exit(kLimitStatus);
      }
      std::this_thread::sleep_for(kPollPeriod);
    }
  }

  void WriteHolder()
  {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (char& c : command)
      if (c == '\0')
        c = ' ';
    const std::string text = "pid " + std::to_string(getpid()) + ": " + command.substr(0, 400);
    // Only a waiter's message needs it.
    if (ftruncate(m_file, 0) == 0)
    {
      const ssize_t written = pwrite(m_file, text.data(), text.size(), 0);
      static_cast<void>(written);
    }
  }

  void Watch()
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_releasedChanged.wait_for(lock, m_limit, [this] { return m_released; }))
      return;
    Say("held the display lock " + m_path + " past its limit of " + std::to_string(m_limit.count() / 1000) +
        " s (hung?); the process ends so that the GUI tests waiting for it go on");
    std::_Exit(kLimitStatus);
  }

  static std::string Named(const std::string& holder)
  {
    return holder.empty() ? std::string("a process that did not say") : holder;
  }

  static void Say(const std::string& text)
  {
    const std::string line = "CXDisplayLock: pid " + std::to_string(getpid()) + " " + text + "\n";
    const ssize_t written = write(2, line.data(), line.size());
    static_cast<void>(written);
  }

  std::string m_path;
  std::chrono::milliseconds m_limit;
  int m_file = -1;
  std::mutex m_mutex;
  std::condition_variable m_releasedChanged;
  bool m_released = false;
  std::thread m_watchdog;
};

} // namespace Tessel::Platform::Cocoa::Testing
