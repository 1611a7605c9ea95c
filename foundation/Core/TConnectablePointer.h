#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::Core {

// A pointer to a model object that a skin's connection commands can move to
// another object, with an event before and one after each move, so that an
// owner can leave the old object's events and join the new one's. It owns
// nothing, and every Connect moves and notifies, even to the object already
// held: the owner re-reads the state either way.
//
// Threads: the GUI thread.
template <typename T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
  // object must outlive the pointer's hold on it.
  explicit TConnectablePointer(T& object) : m_object(&object) {}
  TConnectablePointer(const TConnectablePointer&) = delete;
  TConnectablePointer& operator=(const TConnectablePointer&) = delete;

  // The before-change listeners still see the old object, the after-change
  // ones the new one.
  void Connect(T& object) override
  {
    m_beforeChange.Notify();
    m_object = &object;
    m_afterChange.Notify();
  }

  T& Get() const { return *m_object; }
  T* operator->() const { return m_object; }

  IEventProvider& GetBeforeChangeEvent() { return m_beforeChange; }
  IEventProvider& GetAfterChangeEvent() { return m_afterChange; }

private:
  T* m_object;
  CEventProvider m_beforeChange;
  CEventProvider m_afterChange;
};

} // namespace Tessel::Core
