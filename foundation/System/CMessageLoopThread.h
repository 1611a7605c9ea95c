#pragma once

#include "foundation/System/CMessageLoop.h"

namespace Tessel::System {

// A message loop whose thread runs from construction to destruction. The
// constructor returns once the thread runs; the destructor stops the loop and
// joins the thread, unless it runs on that thread.
class CMessageLoopThread : public CMessageLoop
{
public:
  CMessageLoopThread();
  ~CMessageLoopThread() override;
};

} // namespace Tessel::System
