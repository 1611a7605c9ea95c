/*
 * Makes CEventProvider's listener operations exclude one another by holding m_lock around each
 * base call.
 */
#include "foundation/System/CMTEventProvider.h"

#include "foundation/Core/CAutoLock.h"

namespace Tessel::System {

using Core::CAutoLock;
using Core::ICommand;

CMTEventProvider::~CMTEventProvider() = default;

void CMTEventProvider::AddListener(ICommand* command)
{
  CAutoLock lock(&m_lock);
  CEventProvider::AddListener(command);
}

void CMTEventProvider::AddListener(ICommand& command)
{
  CAutoLock lock(&m_lock);
  // The pointer overload takes m_lock again on this thread, so the lock has to be recursive.
  AddListener(&command);
}

void CMTEventProvider::RemoveListener(ICommand*& command, bool deleteCommand)
{
  CAutoLock lock(&m_lock);
  CEventProvider::RemoveListener(command, deleteCommand);
}

void CMTEventProvider::RemoveListener(ICommand* command)
{
  CAutoLock lock(&m_lock);
  CEventProvider::RemoveListener(command);
}

void CMTEventProvider::Notify() const
{
  // Held until the base returns, so other threads cannot add or remove listeners during a
  // notification.
  CAutoLock lock(&m_lock);
  CEventProvider::Notify();
}

} // namespace Tessel::System
