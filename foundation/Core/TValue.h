#pragma once

#include "foundation/Core/TIValue.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::Core {

// A plain observable value with an event provider of type E: SetValue stores
// the value and notifies only on a change. The multiple-parameter link keeps
// its normalised source values in these.
template <typename V, typename E = CEventProvider>
class TValue : public virtual TIValue<V>
{
public:
  explicit TValue(V value = V()) : m_value(value) {}
  TValue(const TValue&) = delete;
  TValue& operator=(const TValue&) = delete;

  IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  V GetValue() const override { return m_value; }
  void SetValue(V value) override
  {
    if (value == m_value)
      return;
    m_value = value;
    m_valueChangedEvent.Notify();
  }

private:
  V m_value;
  E m_valueChangedEvent;
};

} // namespace Tessel::Core
