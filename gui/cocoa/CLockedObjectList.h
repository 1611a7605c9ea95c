#pragma once

#include <list>

#include "foundation/System/CCriticalSection.h"

namespace Tessel::GUI {

class IObjectAdapter;

// The adapters alive in the process, so that those whose views outlive them
// until exit are let go of and deleted then.
//
// Threads: every operation takes the list's own recursive lock; the list is
// filled on the GUI thread and emptied at exit by the exiting thread.
class CLockedObjectList
{
public:
  CLockedObjectList() = default;
  // Detaches and deletes whatever adapters remain.
  ~CLockedObjectList();
  CLockedObjectList(const CLockedObjectList&) = delete;
  CLockedObjectList& operator=(const CLockedObjectList&) = delete;

  void Add(IObjectAdapter* object);
  // Removes every entry of the object.
  void Remove(IObjectAdapter* object);
  // For each entry in order: DetachView, then delete it (its destructor may
  // Remove itself); the list is empty afterwards.
  void DetachAndDeleteAll();
  bool Contains(IObjectAdapter* object);
  int GetCount();

private:
  System::CCriticalSection m_lock;
  std::list<IObjectAdapter*> m_objects;
};

} // namespace Tessel::GUI
