#pragma once

// Fixtures of the capture value wrapper tests: a target with a property of
// each kind the wrappers convert, its own event providers and gesture
// members, and a log of what the target and a wrapper's listeners see.

#include <cstdint>
#include <string>

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "tests/support/CCountingEventProvider.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::DataModel::Testing {

using CCall = Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CCountingEventProvider;

enum class EMode : std::uint32_t
{
  Off = 0,
  Slow = 1,
  Fast = 3,
  TopBit = 0x80000000u,
};

// Stores what it is given and appends each gesture member call to the log.
// Its events fire only when a test says so.
struct STarget
{
  float GetFloat() const { return f; }
  void SetFloat(float value) { f = value; }
  int GetInt() const { return i; }
  void SetInt(int value) { i = value; }
  bool GetBool() const { return b; }
  void SetBool(bool value) { b = value; }
  EMode GetMode() const { return mode; }
  void SetMode(int value) { mode = static_cast<EMode>(value); }
  void SetModeKind(EMode value) { mode = value; }
  const char* GetText() const { return text; }
  void Begin() { log += "B()"; }
  void End() { log += "E()"; }

  float f = 0.0f;
  int i = 0;
  bool b = false;
  EMode mode = EMode::Off;
  const char* text = nullptr;
  std::string log;
  CCountingEventProvider valueChanged;
  CCountingEventProvider captureBegin;
  CCountingEventProvider captureEnd;
};

using CFloatWrapper = TCaptureValueWrapper<STarget, Objects::IConstParamInfo, Objects::CParamInfo, float, float>;

// Appends a wrapper's notifications to a log: "=" for a value change, "[" or
// "]" for a capture begin or end, each followed by the capture state that the
// listener sees (1 or 0).
class CWrapperLog
{
public:
  CWrapperLog(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture, std::string& log)
    : m_value(value),
      m_capture(capture),
      m_changed([this, &log] { log += "=" + State(); }),
      m_begun([this, &log] { log += "[" + State(); }),
      m_ended([this, &log] { log += "]" + State(); })
  {
    m_value.GetValueChangedEvent().AddListener(m_changed);
    m_capture.GetCaptureBeginEvent().AddListener(m_begun);
    m_capture.GetCaptureEndEvent().AddListener(m_ended);
  }
  CWrapperLog(const CWrapperLog&) = delete;
  CWrapperLog& operator=(const CWrapperLog&) = delete;
  ~CWrapperLog()
  {
    m_value.GetValueChangedEvent().RemoveListener(&m_changed);
    m_capture.GetCaptureBeginEvent().RemoveListener(&m_begun);
    m_capture.GetCaptureEndEvent().RemoveListener(&m_ended);
  }

private:
  std::string State() const { return m_capture.IsCaptured() ? "1" : "0"; }

  Core::IValueChangedEventProvider& m_value;
  Core::IConstCapture& m_capture;
  CCall m_changed;
  CCall m_begun;
  CCall m_ended;
};

inline std::string Take(std::string& log)
{
  std::string taken;
  taken.swap(log);
  return taken;
}

} // namespace Tessel::DataModel::Testing
