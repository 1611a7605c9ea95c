#pragma once

#include <limits.h>

#include <atomic>
#include <cstddef>

namespace Tessel::Platform::HostLibrary {

// What a watched child's steps (CModuleStep) share with its watcher
// (CStepWatch), made by CModuleStep::Watch before the process forks.
//
// The record lies in a page the two share: the child writes it, the
// watcher reads it (the names once the child has ended). Its names hold a
// whole path (PATH_MAX, the longest the system opens) and the clause
// around it: a line never cuts a module's name.
//
// The standard error goes into the words pipe while a step runs; the
// watcher reads it as it comes, within a bound, so that a step writing
// without end neither blocks nor grows anything. At a step's end the child
// says so on the control socket and waits until the watcher has passed the
// step's words on: what it writes next follows them.
struct SStepRecord
{
  static constexpr std::size_t kNameSize = PATH_MAX + 64;

  std::atomic<int> kind;   // CModuleStep::EKind of the step under way
  std::atomic<int> signal; // the deadly signal that came last; 0: none
  char name[kNameSize];    // how the watcher's lines name the modules
  char path[PATH_MAX];
  char loaderName[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "the record is written from a signal handler");

struct SStepShared
{
  SStepRecord* record = nullptr;
  int wordsRead = -1; // not blocking
  int wordsWrite = -1;
  int watcherEnd = -1; // of the control socket
  int childEnd = -1;
};

// This process's: record null until CModuleStep::Watch made it.
SStepShared& GetStepShared();

} // namespace Tessel::Platform::HostLibrary
