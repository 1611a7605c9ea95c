#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <string>

#include "platform/HostLibrary/Host/CBoundedText.h"

namespace Tessel::Platform::HostLibrary {

// The watcher's side of a watched child's steps (CModuleStep): it takes what
// the child writes to the standard error during a step as it comes, keeping
// its first kKeptHead and its last kKeptTail bytes, and passes it on once
// the step is over, with a line where bytes were left out between them; once
// the child has ended, it tells in one line the step that ended it.
//
// Threads: the watcher's main thread.
class CStepWatch
{
public:
  // What a step wrote that is kept: a sanitizer's report (its last words,
  // the stacks of a fault and of the memory's allocation and release) is
  // a few tens of kilobytes.
  static constexpr std::size_t kKeptHead = 64 * 1024;
  static constexpr std::size_t kKeptTail = 192 * 1024;
  // The longest last words quoted in a line (then "..."), the module's path
  // not counted.
  static constexpr std::size_t kLongestWords = 400;

  // In the watcher of a process made one to watch (CModuleStep::Watch), once
  // it has forked the child; program names the line it writes where bytes
  // were left out ("tessel_host: note: ...").
  explicit CStepWatch(std::string program = "");
  CStepWatch(const CStepWatch&) = delete;
  CStepWatch& operator=(const CStepWatch&) = delete;

  // One of them readable (poll) when the child's step wrote or ended: then
  // Serve, which takes what it wrote and, at its end, passes that on and
  // lets the child go on.
  static std::array<int, 2> GetDescriptors();
  void Serve();

  // Once the child has ended with status (as waitpid gives it): the step
  // then under way and how it ended, as a line ("cannot load the plug-in
  // \"x.so\": it is damaged: loading it ended by signal 11 (segmentation
  // fault)", then the step's last words, the loader's name of the module
  // replaced by its path); "" when none was under way. What the child wrote
  // beyond the words quoted (a sanitizer's report) is passed on first.
  std::string Outcome(int status);
  // The clause naming the module of the steps ("the plug-in \"x.so\"").
  std::string GetModuleName() const;
  // Once the child has ended outside a step: the module whose code its last
  // fault was in, where that is known; else every module it held loaded
  // ("the host's editor module \"e.so\" and the plug-in \"x.so\"").
  std::string GetModulesAtFault() const;
  // The deadly signal the child took last; 0: none.
  int GetRecordedSignal() const;

  // For a watcher that does nothing else: serves the child until it has
  // ended; its status, as waitpid gives it.
  int WaitFor(pid_t child);

  // "signal 11 (segmentation fault)".
  static std::string SignalText(int signal);

private:
  void ReadWords();
  void PassOn();
  std::string LastWords(const std::string& text) const;

  std::string m_program;
  CBoundedText m_words;
};

} // namespace Tessel::Platform::HostLibrary
