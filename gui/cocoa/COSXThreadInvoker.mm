#include "gui/cocoa/COSXThreadInvoker.h"

#import <AppKit/AppKit.h>

#include <set>

#include "foundation/Core/TOwnership.h"
#include "foundation/System/CCriticalSection.h"
#include "gui/cocoa/CSameThreadQueue.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI {

namespace {

const char kCallbackData[] = "ObjCCallbackClass_callbackData";

// One invocation: the command, its callback object and the core of the
// invoker that queued it (kept alive by the record).
struct CallbackStruct
{
  Core::TOwnership<Core::ICommand> command;
  id nativeObject = nil;
  std::shared_ptr<COSXThreadInvoker::CCore> core;
};

// Guards the callback objects' variable: a callback reads its record and
// takes a reference to the core under it, cancellation clears the variable
// under it before freeing the record. Never held while taking another lock.
// Never destroyed: callback objects released at exit, after static
// destruction, still take it.
System::CCriticalSection& VariableLock()
{
  static System::CCriticalSection* const lock = new System::CCriticalSection;
  return *lock;
}

void SetRecord(id object, CallbackStruct* record)
{
  System::CCriticalSection& lock = VariableLock();
  lock.Lock();
  OSXRuntime::SetPointerVariable(object, kCallbackData, record);
  lock.Unlock();
}

void OnCallback(id self, SEL);

void CompleteCallbackClass(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "OnCallback", OSXRuntime::ToImplementation(&OnCallback), "v@:");
  OSXRuntime::AddPointerVariable(nativeClass, kCallbackData,
                                 "^{CallbackStruct={TOwnership<Tessel::Core::ICommand>=^^?^{ICommand}i}@^v}");
}

// Calls from threads the application did not start (the host's, plain
// std::thread) make temporary objects too: they run inside a pool.
class CPool
{
public:
  CPool() : m_pool([[NSAutoreleasePool alloc] init]) {}
  ~CPool() { [m_pool release]; }
  CPool(const CPool&) = delete;
  CPool& operator=(const CPool&) = delete;

private:
  NSAutoreleasePool* m_pool;
};

} // namespace

struct COSXThreadInvoker::CCore
{
  System::CCriticalSection setLock;
  System::CCriticalSection executionLock;
  std::set<CallbackStruct*> pending;

  // On the target thread, for a record read from a callback object.
  void Run(CallbackStruct* record, id object)
  {
    executionLock.Lock();
    setLock.Lock();
    // A freed record's address may serve a new one: it is ours only when it
    // still names this callback object.
    const bool found = pending.count(record) != 0 && record->nativeObject == object;
    if (found)
      pending.erase(record);
    setLock.Unlock();
    if (found)
    {
      if (Core::ICommand* command = record->command.GetObject())
        command->Execute();
      SetRecord(object, nullptr);
      delete record;
    }
    executionLock.Unlock();
  }

  void Cancel()
  {
    executionLock.Lock();
    setLock.Lock();
    std::set<CallbackStruct*> dropped;
    dropped.swap(pending);
    for (CallbackStruct* record : dropped)
    {
      SetRecord(record->nativeObject, nullptr);
      delete record;
    }
    setLock.Unlock();
    executionLock.Unlock();
  }
};

namespace {

// Runs the callback object's command, if it still has one.
void RunCallback(id self)
{
  std::shared_ptr<COSXThreadInvoker::CCore> core;
  CallbackStruct* record = nullptr;
  {
    System::CCriticalSection& lock = VariableLock();
    lock.Lock();
    record = static_cast<CallbackStruct*>(OSXRuntime::GetPointerVariable(self, kCallbackData));
    if (record != nullptr)
      core = record->core;
    lock.Unlock();
  }
  if (core)
    core->Run(record, self);
}

void OnCallback(id self, SEL)
{
  RunCallback(self);
  // Balances the creation; the run loop keeps its own reference while the
  // request is queued.
  [self release];
}

// GNUstep draws windows from a run-loop performer, which the loop runs before
// it fires a due timer and then only once input has come: what a command run
// from the thread's own queue (a timer) changed would show at the next event
// (or never, in a modal loop with nothing more to read). The windows it left
// in need of display are drawn now, as that performer would.
void DisplayWindowsInNeed()
{
  // Windows are drawn on the main thread only.
  if (NSApp == nil || ![NSThread isMainThread])
    return;
  NSArray* windows = [[NSApp windows] copy];
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* window = [windows objectAtIndex:i];
    if (![window isVisible] || ![window isAutodisplay] || ![window viewsNeedDisplay])
      continue;
    [window disableFlushWindow];
    [window displayIfNeeded];
    [window enableFlushWindow];
    [window flushWindowIfNeeded];
  }
  [windows release];
}

// A callback object the thread queued for itself.
void RunQueued(id object)
{
  RunCallback(object);
  DisplayWindowsInNeed();
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(NSThread* thread, bool defaultModeOnly)
  : m_core(std::make_shared<CCore>()), m_thread(reinterpret_cast<void*>(thread)), m_defaultModeOnly(defaultModeOnly)
{
}

COSXThreadInvoker::~COSXThreadInvoker()
{
  CancelPending();
}

void COSXThreadInvoker::SetThread(NSThread* thread)
{
  m_thread.store(reinterpret_cast<void*>(thread));
}

void COSXThreadInvoker::CancelPending()
{
  m_core->Cancel();
}

bool COSXThreadInvoker::InvokeAndWait(Core::ICommand* command, bool owned)
{
  return Invoke(command, owned, true);
}

bool COSXThreadInvoker::InvokeAsync(Core::ICommand* command, bool owned)
{
  return Invoke(command, owned, false);
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned, bool wait)
{
  CPool pool;
  NSThread* thread = reinterpret_cast<NSThread*>(m_thread.load());
  if (thread == nil || ![thread isKindOfClass:[NSThread class]])
  {
    if (owned)
      delete command;
    return false;
  }

  const bool sameThreadAsync = !wait && [NSThread currentThread] == thread;
  Class nativeClass = OSXRuntime::GetOrBuildCallbackClass("COSXThreadInvoker_ObjCCallback", &CompleteCallbackClass);
  id object = OSXRuntime::CreateInstance(nativeClass);
  // GNUstep would run a same-thread perform that does not wait at once:
  // the thread's own queue runs it on a later pass.
  CSameThreadQueue* queue = object != nil && sameThreadAsync ? CSameThreadQueue::Current() : nullptr;
  if (object == nil || (sameThreadAsync && queue == nullptr))
  {
    // Queued to nil, the request would do nothing and a waiting caller
    // would return with its command never run.
    [object release];
    if (owned)
      delete command;
    return false;
  }

  auto* record = new CallbackStruct;
  record->command.Set(command, owned ? 1 : 0);
  record->nativeObject = object;
  record->core = m_core;
  SetRecord(object, record);

  m_core->setLock.Lock();
  m_core->pending.insert(record);
  m_core->setLock.Unlock();

  // Also while the thread runs a modal window, an alert, a file panel or a
  // menu's tracking: GNUstep's plain cross-thread perform waits for the
  // default mode, and a caller waiting meanwhile would hang.
  const bool allModes = wait || !m_defaultModeOnly;
  if (queue != nullptr)
  {
    queue->Post(object, &RunQueued, allModes);
    return true;
  }
  NSArray* modes =
    allModes ? [NSArray arrayWithObjects:NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, nil]
             : [NSArray arrayWithObject:NSDefaultRunLoopMode];
  [object performSelector:@selector(OnCallback)
                 onThread:thread
               withObject:nil
            waitUntilDone:wait ? YES : NO
                    modes:modes];
  return true;
}

} // namespace Tessel::GUI
