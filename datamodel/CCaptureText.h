#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/TICaptureValue.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel {

// A plain observable text with a capture state and no info, for widgets and
// dialogs that only need a changing text. SetValue fires on every call, also
// when the text is unchanged.
class CCaptureText : public virtual TICaptureValue<const char*>
{
public:
  // Null gives the empty text; nothing fires.
  explicit CCaptureText(const char* text = nullptr) : m_text(text) {}
  CCaptureText(const CCaptureText&) = delete;
  CCaptureText& operator=(const CCaptureText&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // Never null; valid until the next SetValue.
  const char* GetValue() const override { return m_text.GetString(); }
  void SetValue(const char* text) override;

  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }
  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }

private:
  Core::CCharString m_text;
  Core::CEventProvider m_valueChangedEvent;
  Core::CCapture m_capture;
};

} // namespace Tessel::DataModel
