#include "foundation/System/CMessageLoopThread.h"

namespace Tessel::System {

CMessageLoopThread::CMessageLoopThread()
{
  // A thread that cannot be created is logged by Start; the loop then stays
  // stopped and IsRunning tells its users so.
  Start();
}

// The base destructor stops and joins the loop.
CMessageLoopThread::~CMessageLoopThread() = default;

} // namespace Tessel::System
