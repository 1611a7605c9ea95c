#pragma once

// Fixtures of the settings tests: the write stream that records what is
// written in order and can refuse one key, and a log of a setting's events.

#include <string>

#include "foundation/Core/IEnable.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "tests/support/CRecordingWriteStream.h"

namespace Tessel::Audio::Plugin::Testing {

using Tessel::Testing::CRecordingWriteStream;

// Appends 'E' to the log when the enabled-changed event fires and 'S' when
// the setting-changed event fires.
template <typename TSetting>
class CSettingEventLog
{
public:
  explicit CSettingEventLog(TSetting& setting) : m_setting(setting)
  {
    m_setting.GetEnabledChangedEvent().AddListener(m_enabledChanged);
    m_setting.GetSettingChangedEvent().AddListener(m_settingChanged);
  }
  CSettingEventLog(const CSettingEventLog&) = delete;
  CSettingEventLog& operator=(const CSettingEventLog&) = delete;
  ~CSettingEventLog()
  {
    m_setting.GetEnabledChangedEvent().RemoveListener(&m_enabledChanged);
    m_setting.GetSettingChangedEvent().RemoveListener(&m_settingChanged);
  }

  std::string log;

private:
  void OnEnabledChanged() { log += 'E'; }
  void OnSettingChanged() { log += 'S'; }

  TSetting& m_setting;
  Core::TCommand<CSettingEventLog> m_enabledChanged{this, &CSettingEventLog::OnEnabledChanged};
  Core::TCommand<CSettingEventLog> m_settingChanged{this, &CSettingEventLog::OnSettingChanged};
};

} // namespace Tessel::Audio::Plugin::Testing
