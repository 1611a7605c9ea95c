#pragma once

#include <vector>

#include "tests/support/CFunctionCommand.h"

namespace Tessel::Audio::Plugin::Testing {

// What the observed settings of a test saw: serial numbers in order of
// construction, the serials in order of destruction, and every event the
// settings fired while they lived.
struct SSettingRecord
{
  int nextSerial = 0;
  std::vector<int> destroyed;
  int events = 0;
};

// A real setting (CMIDICCSetting or CAutomationSetting) that numbers itself
// when built, counts its own enabled-changed and setting-changed events, and
// notes its serial when destroyed, all in the record the test installs.
// Copies take the values only, as the setting's own do.
template <typename Setting, typename ISetting>
class TObservedSetting : public Setting
{
public:
  // The record of the running test; set before the first setting is built.
  static inline SSettingRecord* s_record = nullptr;

  TObservedSetting() { Observe(); }
  explicit TObservedSetting(const ISetting& other) : Setting(other) { Observe(); }
  TObservedSetting(const TObservedSetting& other) : Setting(other) { Observe(); }
  TObservedSetting& operator=(const TObservedSetting& other)
  {
    Setting::operator=(other);
    return *this;
  }
  ~TObservedSetting() override
  {
    this->GetEnabledChangedEvent().RemoveListener(&m_counter);
    this->GetSettingChangedEvent().RemoveListener(&m_counter);
    s_record->destroyed.push_back(m_serial);
  }

  int GetSerial() const { return m_serial; }

private:
  void Observe()
  {
    this->GetEnabledChangedEvent().AddListener(m_counter);
    this->GetSettingChangedEvent().AddListener(m_counter);
  }

  int m_serial = s_record->nextSerial++;
  Tessel::Testing::CFunctionCommand m_counter{[] { ++s_record->events; }};
};

} // namespace Tessel::Audio::Plugin::Testing
