#pragma once

// Objective-C++ only.
#import <Foundation/Foundation.h>

#include <atomic>
#include <memory>

#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"

namespace Tessel::GUI {

// Runs commands on one thread (normally the GUI thread) through
// performSelector:onThread:withObject:waitUntilDone: sent to a small callback
// object of a run-time class; a command the thread posts for itself without
// waiting goes through the thread's own queue (CSameThreadQueue), run on a
// later pass. Commands still pending when the invoker is cancelled or
// destroyed are dropped (an owned one deleted), never run.
//
// Threads: the invoke operations, SetThread and CancelPending may be called
// from any thread. The pending set and both locks live in a shared core that
// every queued callback keeps alive, so a callback that comes after its
// invoker was cancelled or destroyed touches neither the freed record nor
// the invoker. Lock order: execution lock, then set lock, then the callback
// objects' variable lock.
class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
  struct CCore;

  // An invoker for the default mode only leaves its asynchronous commands
  // waiting while the thread runs a modal or event-tracking loop.
  explicit COSXThreadInvoker(NSThread* thread, bool defaultModeOnly = false);
  ~COSXThreadInvoker() override;
  COSXThreadInvoker(const COSXThreadInvoker&) = delete;
  COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;

  // False (an owned command deleted, never run) when there is no thread or
  // the callback object cannot be made.
  bool InvokeAndWait(Core::ICommand* command, bool owned) override;
  bool InvokeAsync(Core::ICommand* command, bool owned) override;

  // Null leaves the invoker without a thread.
  void SetThread(NSThread* thread);
  // Drops every pending invocation without running it.
  void CancelPending();

private:
  bool Invoke(Core::ICommand* command, bool owned, bool wait);

  std::shared_ptr<CCore> m_core;
  // The thread's object as a plain address: Clang keeps atomic operations
  // off Objective-C object pointers. Not retained.
  std::atomic<void*> m_thread;
  const bool m_defaultModeOnly;
};

} // namespace Tessel::GUI
