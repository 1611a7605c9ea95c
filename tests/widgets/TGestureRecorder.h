#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CFunctionCommand.h"

namespace Tessel::Testing {

// Records what a widget does to a parameter or string: "begin" and "end"
// of each gesture and "set" with the value after each change ("set
// outside" for a change made while no gesture is open); a float shows with
// two decimals. Listens from construction to destruction.
template <typename TObject>
class TGestureRecorder
{
public:
  explicit TGestureRecorder(TObject& object) : m_object(object)
  {
    object.GetCaptureBeginEvent().AddListener(m_begin);
    object.GetCaptureEndEvent().AddListener(m_end);
    object.GetValueChangedEvent().AddListener(m_changed);
  }
  ~TGestureRecorder()
  {
    m_object.GetCaptureBeginEvent().RemoveListener(&m_begin);
    m_object.GetCaptureEndEvent().RemoveListener(&m_end);
    m_object.GetValueChangedEvent().RemoveListener(&m_changed);
  }
  TGestureRecorder(const TGestureRecorder&) = delete;
  TGestureRecorder& operator=(const TGestureRecorder&) = delete;

  std::vector<std::string> log;

private:
  static std::string Describe(float value)
  {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  static std::string Describe(const char* text) { return text != nullptr ? text : "(null)"; }

  TObject& m_object;
  CFunctionCommand m_begin{[this] { log.push_back("begin"); }};
  CFunctionCommand m_end{[this] { log.push_back("end"); }};
  CFunctionCommand m_changed{[this] {
    log.push_back((m_object.IsCaptured() ? "set " : "set outside ") + Describe(m_object.GetValue()));
  }};
};

} // namespace Tessel::Testing
