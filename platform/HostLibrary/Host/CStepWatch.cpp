#include "platform/HostLibrary/Host/CStepWatch.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/SStepShared.h"

namespace Tessel::Platform::HostLibrary {

namespace {

void WriteAll(int descriptor, const std::string& text)
{
  for (std::size_t done = 0; done < text.size();)
  {
    const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    done += static_cast<std::size_t>(n);
  }
}

using EKind = CModuleStep::EKind;

// The line of a step that ended the child: the step on the module named,
// then how it ended.
std::string StepLine(EKind kind, const std::string& name, const std::string& how)
{
  switch (kind)
  {
    case EKind::kLoading:
      return "cannot load " + name + ": it is damaged: loading it " + how;
    case EKind::kLookingUp:
      return "cannot load " + name + ": it is damaged: looking its entry up in it " + how;
    case EKind::kCallingEntry:
      return "cannot load " + name + ": it is damaged: calling its entry " + how;
    case EKind::kClosing:
    case EKind::kNone:
      break;
  }
  return name + " is damaged: closing it " + how;
}

std::string Trimmed(std::string text)
{
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.pop_back();
  return text;
}

} // namespace

CStepWatch::CStepWatch(std::string program) : m_program(std::move(program)), m_words(kKeptHead, kKeptTail) {}

std::array<int, 2> CStepWatch::GetDescriptors()
{
  const SStepShared& shared = GetStepShared();
  return {shared.wordsRead, shared.watcherEnd};
}

void CStepWatch::Serve()
{
  const int control = GetStepShared().watcherEnd;
  ReadWords();
  char over = 0;
  while (recv(control, &over, 1, MSG_DONTWAIT) == 1)
  {
    // Everything the step wrote is in the pipe by now.
    ReadWords();
    PassOn();
    const char passed = 'p';
    send(control, &passed, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  }
}

void CStepWatch::ReadWords()
{
  const int words = GetStepShared().wordsRead;
  char buffer[64 * 1024];
  for (;;)
  {
    const ssize_t n = read(words, buffer, sizeof(buffer));
    if (n > 0)
      m_words.Append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return;
  }
}

void CStepWatch::PassOn()
{
  if (m_words.IsEmpty())
    return;
  std::string text = m_words.GetHead();
  if (m_words.GetDropped() > 0)
  {
    if (!text.empty() && text.back() != '\n')
      text += '\n';
    text += (m_program.empty() ? "" : m_program + ": ") + "note: " + std::to_string(m_words.GetDropped()) +
            " bytes the step wrote to the standard error are left out here (the first " +
            std::to_string(kKeptHead) + " and the last " + std::to_string(kKeptTail) + " are kept)\n";
  }
  text += m_words.GetTail();
  m_words.Clear();
  WriteAll(STDERR_FILENO, text);
}

std::string CStepWatch::Outcome(int status)
{
  const SStepRecord* record = GetStepShared().record;
  ReadWords();
  const auto kind = record != nullptr ? static_cast<EKind>(record->kind.load()) : EKind::kNone;
  if (kind == EKind::kNone)
  {
    // Written as a step ended, the child gone before it was passed on.
    PassOn();
    return "";
  }
  // Words of one line are quoted; more are passed on whole first.
  const std::string said = Trimmed(m_words.GetKept());
  const std::string words = LastWords(said);
  if (m_words.GetDropped() > 0 || said.find('\n') != std::string::npos)
    PassOn();
  m_words.Clear();
  int signal = record->signal.load();
  if (signal == 0 && WIFSIGNALED(status))
    signal = WTERMSIG(status);
  std::string how = signal != 0 ? "ended by " + SignalText(signal)
                                : "ended the process with exit status " +
                                    std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  if (!words.empty())
    how += ": " + words;
  return StepLine(kind, GetModuleName(), how);
}

std::string CStepWatch::GetModuleName() const
{
  const SStepRecord* record = GetStepShared().record;
  if (record == nullptr)
    return "";
  const int current = record->current.load();
  return current > 0 ? std::string(record->modules[current - 1].name) : "\"" + std::string(record->path) + "\"";
}

std::string CStepWatch::GetModulesAtFault() const
{
  const SStepRecord* record = GetStepShared().record;
  if (record == nullptr)
    return "";
  const int fault = record->signal.load() != 0 ? record->faultModule.load() : 0;
  if (fault > 0 && fault <= SStepRecord::kMostModules)
    return record->modules[fault - 1].name;
  std::string names;
  const int count = std::min(record->moduleCount.load(), SStepRecord::kMostModules);
  int listed = 0;
  for (int i = 0; i < count; ++i)
  {
    if (record->modules[i].begin.load() == 0)
      continue;
    names += std::string(listed == 0 ? "" : " and ") + record->modules[i].name;
    ++listed;
  }
  return listed > 0 ? names : GetModuleName();
}

int CStepWatch::GetRecordedSignal() const
{
  const SStepRecord* record = GetStepShared().record;
  return record != nullptr ? record->signal.load() : 0;
}

int CStepWatch::WaitFor(pid_t child)
{
  // Without a descriptor of the child (a system before them), whether it
  // has ended is looked at now and then.
  constexpr int kLookEveryMs = 50;
  // Called by number: Debian's C library declares it for C only.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  int status = 0;
  for (;;)
  {
    const pid_t got = waitpid(child, &status, WNOHANG);
    if (got == child || (got < 0 && errno != EINTR))
      break;
    const std::array<int, 2> steps = GetDescriptors();
    struct pollfd events[] = {{steps[0], POLLIN, 0}, {steps[1], POLLIN, 0}, {ended, POLLIN, 0}};
    if (poll(events, ended >= 0 ? 3 : 2, ended >= 0 ? -1 : kLookEveryMs) < 0 && errno != EINTR)
    {
      while (waitpid(child, &status, 0) < 0 && errno == EINTR)
      {
      }
      break;
    }
    Serve();
  }
  if (ended >= 0)
    close(ended);
  return status;
}

// The line that says what ended the step: a sanitizer's error line where
// there is one (its report ends with its stack and "ABORTING"), else the
// last line holding more than blanks (the loader's assertion or fatal
// error); cut to kLongestWords, then the loader's name of the module
// replaced by its path.
std::string CStepWatch::LastWords(const std::string& text) const
{
  std::size_t start = text.find("ERROR: ");
  start = start != std::string::npos ? text.rfind('\n', start) : text.rfind('\n');
  std::string line = start == std::string::npos ? text : text.substr(start + 1);
  line = line.substr(0, line.find('\n'));
  const SStepRecord* record = GetStepShared().record;
  const std::string name = record->loaderName;
  std::size_t cut = std::min(line.size(), kLongestWords);
  // A name the cut would split is kept whole.
  for (std::size_t at = 0; !name.empty() && (at = line.find(name, at)) != std::string::npos && at < cut;
       at += name.size())
    cut = std::max(cut, std::min(line.size(), at + name.size()));
  const bool cutShort = cut < line.size();
  line.resize(cut);
  for (std::size_t at = 0; !name.empty() && (at = line.find(name, at)) != std::string::npos;)
  {
    line.replace(at, name.size(), record->path);
    at += std::strlen(record->path);
  }
  return cutShort ? line + "..." : line;
}

std::string CStepWatch::SignalText(int signal)
{
  std::string text = strsignal(signal);
  if (!text.empty())
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return "signal " + std::to_string(signal) + " (" + text + ")";
}

} // namespace Tessel::Platform::HostLibrary
