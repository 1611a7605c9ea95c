/*
 * Runs a borrowed or owned command's Execute on a CThread.
 */
#include "foundation/System/CCommandThread.h"

namespace Tessel::System {

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool start)
  : CThread(&CCommandThread::Entry, this, false), m_command(command, owned ? 1 : 0)
{
  // The start waits until here because Entry reads m_command, which is constructed after the
  // CThread base.
  if (start)
    Start();
}

CCommandThread::~CCommandThread() = default;

int CCommandThread::Entry(void* self)
{
  Core::ICommand* command = static_cast<CCommandThread*>(self)->m_command.GetObject();
  if (command != nullptr)
    command->Execute();
  return 0;
}

} // namespace Tessel::System
