#pragma once

#include "datamodel/IBool.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel {

// An observable flag that fires its change event only on a real change.
class CBool : public virtual IBool
{
public:
  // Nothing fires at construction.
  explicit CBool(bool value = false) : m_value(value) {}
  CBool(const CBool&) = delete;
  CBool& operator=(const CBool&) = delete;

  bool GetValue() const override { return m_value; }
  Core::IEventProvider& GetValueChangedEvent() override { return m_changeEvent; }
  void SetValue(bool value) override;

private:
  bool m_value;
  Core::CEventProvider m_changeEvent;
};

} // namespace Tessel::DataModel
