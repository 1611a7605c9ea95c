#pragma once

#include <limits.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// What a watched child's steps (CModuleStep) share with its watcher
// (CStepWatch), made by CModuleStep::Watch before the process forks.
//
// The record lies in pages the two share: the child writes it, the watcher
// reads it (the names once the child has ended). Its names hold a whole
// path (PATH_MAX, the longest the system opens) and the clause around it: a
// line never cuts a module's name.
//
// The standard error goes into the words pipe while a step runs; the
// watcher reads it as it comes, within a bound, so that a step writing
// without end neither blocks nor grows anything. At a step's end the child
// says so on the control socket and waits until the watcher has passed the
// step's words on: what it writes next follows them.
// A module the steps are on: how the watcher's lines name it, and where its
// image lies once it is loaded (begin 0: not loaded, or no more), which the
// signal handler reads to tell whose code a fault was in.
struct SStepModule
{
  static constexpr std::size_t kNameSize = PATH_MAX + 64;

  char name[kNameSize]; // "the plug-in \"x.so\""
  std::atomic<std::uintptr_t> begin;
  std::atomic<std::uintptr_t> end;
};

struct SStepRecord
{
  // The modules a process loads: the plug-in and the host's GUI half, with
  // room for more.
  static constexpr int kMostModules = 4;

  std::atomic<int> kind;   // CModuleStep::EKind of the step under way
  std::atomic<int> signal; // the deadly signal that came last; 0: none
  // 1 + the index of the module whose code the last fault was in (or
  // called from, at a call to nowhere); 0: none known.
  std::atomic<int> faultModule;
  std::atomic<int> moduleCount;
  // 1 + the index of the module of the steps now; 0: none named.
  std::atomic<int> current;
  SStepModule modules[kMostModules];
  char path[PATH_MAX];
  char loaderName[PATH_MAX];
};

static_assert(std::atomic<std::uintptr_t>::is_always_lock_free, "the images are read in a signal handler");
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
