#pragma once

#include "foundation/Core/ICommand.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/System/CThread.h"

namespace Tessel::System {

// A thread that runs one command once. An owned command is deleted with the
// object, which, like CThread, does not join its thread.
class CCommandThread : public CThread
{
public:
  CCommandThread(Core::ICommand* command, bool owned, bool start);
  ~CCommandThread() override;

private:
  static int Entry(void* self);

  Core::TOwnership<Core::ICommand> m_command;
};

} // namespace Tessel::System
