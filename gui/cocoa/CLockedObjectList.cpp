#include "gui/cocoa/CLockedObjectList.h"

#include <algorithm>

#include "foundation/Core/CAutoLock.h"
#include "gui/cocoa/IObjectAdapter.h"

namespace Tessel::GUI {

CLockedObjectList::~CLockedObjectList()
{
  DetachAndDeleteAll();
}

void CLockedObjectList::Add(IObjectAdapter* object)
{
  Core::CAutoLock lock(&m_lock);
  m_objects.push_back(object);
}

void CLockedObjectList::Remove(IObjectAdapter* object)
{
  Core::CAutoLock lock(&m_lock);
  m_objects.remove(object);
}

void CLockedObjectList::DetachAndDeleteAll()
{
  Core::CAutoLock lock(&m_lock);
  // Each adapter takes itself out while it is deleted; the front is taken
  // off first, so one that does not still goes exactly once.
  while (!m_objects.empty())
  {
    IObjectAdapter* object = m_objects.front();
    m_objects.pop_front();
    if (object == nullptr)
      continue;
    object->DetachView();
    delete object;
  }
}

bool CLockedObjectList::Contains(IObjectAdapter* object)
{
  Core::CAutoLock lock(&m_lock);
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

int CLockedObjectList::GetCount()
{
  Core::CAutoLock lock(&m_lock);
  return static_cast<int>(m_objects.size());
}

} // namespace Tessel::GUI
