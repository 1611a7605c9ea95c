#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CStringInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel::Objects {

// The readable half of a string object: an info with name, description and
// default text, the current text and a capture state. It is only the base
// of CCaptureString, which adds the writes.
class CConstCaptureString : public virtual TIConstCaptureObject<const char*, IConstStringInfo>
{
public:
  // Empty info, empty value, not captured; nothing fires.
  CConstCaptureString() = default;
  CConstCaptureString(const CConstCaptureString&) = delete;
  CConstCaptureString& operator=(const CConstCaptureString&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // Never null; valid until the next change.
  const char* GetValue() const override { return m_value.GetString(); }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  // The concrete info, so that the creator can configure it.
  CStringInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

private:
  CStringInfo m_info;

protected:
  Core::CCharString m_value;
  Core::CEventProvider m_valueChangedEvent;
  Core::CCapture m_capture;
};

} // namespace Tessel::DataModel::Objects
