#pragma once

// Objective-C++ only.
#import <Foundation/Foundation.h>

#include <cstdint>
#include <deque>

namespace Tessel::GUI {

// The work a thread queues for itself to run later from its run loop, one
// item a pass, in the order queued, in whichever of the default, modal-panel
// and event-tracking modes runs first (or in the default mode alone). Run
// from timers: a run-loop performer would not do, since GNUstep takes every
// queued performer out before firing them, its window display among them,
// so that a modal loop run from one (a dialog opened from a menu item)
// would never draw its window.
//
// Each mode with work waiting has one timer of its own, in that mode alone:
// the timer of the mode that runs takes the oldest item the mode may run
// and comes again while more is waiting; one that comes to find nothing
// ends. Nothing is left in any mode once it has run: one timer added to
// several modes would, ended in one, stay in the lists of the others until
// each of those ran (GNUstep drops an ended timer only when its mode looks),
// one per item in the event-tracking mode of a host that never opens a menu.
//
// Threads: a queue belongs to its thread; all of it is called there. It
// ends when nothing is waiting and it has no timer; a thread that ends with
// work still queued leaves it (no Objective-C object is touched at exit).
class CSameThreadQueue
{
public:
  // Runs an item's object; the queue releases the object afterwards.
  using RunFunction = void (*)(id object);

  // The calling thread's queue, made on first use; null when its timers'
  // target cannot be made.
  static CSameThreadQueue* Current();

  // Queues the object (taking over one reference) to be run by run on a
  // later pass, in the three modes or in the default mode alone.
  void Post(id object, RunFunction run, bool allModes);

private:
  enum Lane
  {
    kAllModes,
    kDefaultOnly,
    kLaneCount
  };
  static constexpr int kModeCount = 3;

  struct SItem
  {
    std::uint64_t order;
    id object;
    RunFunction run;
  };

  explicit CSameThreadQueue(id target);
  ~CSameThreadQueue();
  CSameThreadQueue(const CSameThreadQueue&) = delete;
  CSameThreadQueue& operator=(const CSameThreadQueue&) = delete;

  static void CompleteTargetClass(Class nativeClass);
  static void OnTimer(id self, SEL, id timer);
  // The item for the firing timer's mode, taken from the queue; false when
  // none (the timer ends either way).
  static bool Take(NSTimer* timer, SItem& item);

  bool TakeFor(NSTimer* timer, SItem& item);
  bool IsIdle() const;
  void Arm(int mode);
  std::deque<SItem>* Oldest(int mode);

  id m_target;
  std::deque<SItem> m_lanes[kLaneCount];
  // Retained; nil for a mode with no timer.
  NSTimer* m_timers[kModeCount] = {};
  std::uint64_t m_next = 0;
};

} // namespace Tessel::GUI
