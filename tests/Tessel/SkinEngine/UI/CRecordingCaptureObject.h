#pragma once

#include "foundation/Core/IConstCapture.h"
#include "tests/support/CCountingEventProvider.h"

namespace Tessel::Testing {

// A control whose gestures a test drives by hand; its events count their
// listeners, to show that none is left behind.
class CRecordingCaptureObject : public virtual Core::IConstCapture
{
public:
  Core::IEventProvider& GetCaptureBeginEvent() override { return begin; }
  Core::IEventProvider& GetCaptureEndEvent() override { return end; }
  bool IsCaptured() const override { return m_captured; }

  void Begin()
  {
    m_captured = true;
    begin.Notify();
  }
  void End()
  {
    m_captured = false;
    end.Notify();
  }
  int GetListenerCount() const { return begin.GetListenerCount() + end.GetListenerCount(); }

  CCountingEventProvider begin;
  CCountingEventProvider end;

private:
  bool m_captured = false;
};

} // namespace Tessel::Testing
