#include "gui/cocoa/CSameThreadQueue.h"

#import <AppKit/NSApplication.h>

#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI {

namespace {

thread_local CSameThreadQueue* t_queue = nullptr;

// The default mode first: a queue's default-only lane is for mode 0 alone.
NSString* ModeName(int mode)
{
  NSString* const names[] = {NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode};
  return names[mode];
}

} // namespace

CSameThreadQueue* CSameThreadQueue::Current()
{
  if (t_queue == nullptr)
  {
    Class targetClass = OSXRuntime::GetOrBuildCallbackClass("CSameThreadQueue_Target", &CompleteTargetClass);
    id target = OSXRuntime::CreateInstance(targetClass);
    if (target == nil)
      return nullptr;
    t_queue = new CSameThreadQueue(target);
  }
  return t_queue;
}

CSameThreadQueue::CSameThreadQueue(id target) : m_target(target) {}

CSameThreadQueue::~CSameThreadQueue()
{
  [m_target release];
}

void CSameThreadQueue::CompleteTargetClass(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "OnTimer:", OSXRuntime::ToImplementation(&OnTimer), "v@:@");
}

void CSameThreadQueue::Post(id object, RunFunction run, bool allModes)
{
  m_lanes[allModes ? kAllModes : kDefaultOnly].push_back({m_next++, object, run});
  for (int mode = 0; mode < (allModes ? kModeCount : 1); ++mode)
    if (m_timers[mode] == nil)
      Arm(mode);
}

void CSameThreadQueue::OnTimer(id, SEL, id timer)
{
  SItem item{};
  if (!Take(timer, item))
    return;
  item.run(item.object);
  [item.object release];
}

bool CSameThreadQueue::Take(NSTimer* timer, SItem& item)
{
  CSameThreadQueue* queue = t_queue;
  if (queue == nullptr)
  {
    [timer invalidate];
    return false;
  }
  const bool taken = queue->TakeFor(timer, item);
  if (queue->IsIdle())
  {
    t_queue = nullptr;
    delete queue;
  }
  return taken;
}

bool CSameThreadQueue::TakeFor(NSTimer* timer, SItem& item)
{
  // Ended while it fires, the timer leaves its mode's list now.
  [timer invalidate];
  int mode = 0;
  while (mode < kModeCount && m_timers[mode] != timer)
    ++mode;
  if (mode == kModeCount)
    return false;
  [m_timers[mode] release];
  m_timers[mode] = nil;
  std::deque<SItem>* lane = Oldest(mode);
  if (lane == nullptr)
    return false;
  item = lane->front();
  lane->pop_front();
  // Before the item runs: a loop it runs in this mode takes the next.
  if (Oldest(mode) != nullptr)
    Arm(mode);
  return true;
}

bool CSameThreadQueue::IsIdle() const
{
  for (const std::deque<SItem>& lane : m_lanes)
    if (!lane.empty())
      return false;
  for (NSTimer* timer : m_timers)
    if (timer != nil)
      return false;
  return true;
}

// A timer due now, in that mode alone; timers due together fire in the
// order they were added.
void CSameThreadQueue::Arm(int mode)
{
  NSDate* now = [[NSDate alloc] init];
  NSTimer* timer = [[NSTimer alloc] initWithFireDate:now
                                            interval:0
                                              target:m_target
                                            selector:@selector(OnTimer:)
                                            userInfo:nil
                                             repeats:NO];
  [now release];
  [[NSRunLoop currentRunLoop] addTimer:timer forMode:ModeName(mode)];
  m_timers[mode] = timer;
}

// The lane whose oldest item is the oldest the mode may run (the default
// mode, the first, runs both lanes); null when none.
std::deque<CSameThreadQueue::SItem>* CSameThreadQueue::Oldest(int mode)
{
  std::deque<SItem>* oldest = nullptr;
  for (int lane = 0; lane < kLaneCount; ++lane)
    if ((lane == kAllModes || mode == 0) && !m_lanes[lane].empty() &&
        (oldest == nullptr || m_lanes[lane].front().order < oldest->front().order))
      oldest = &m_lanes[lane];
  return oldest;
}

} // namespace Tessel::GUI
