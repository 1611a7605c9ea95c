#pragma once

#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TConstCommand.h"

namespace Tessel::DataModel::Controls {

// The common part of the string viewer and control: a read-only string
// object standing in front of the string object it is connected to. The
// text and the info are the object's, asked on each read; its value-changed
// event is relayed. The gesture is the viewer's own and does not follow the
// object's.
//
// The string object is not owned and must outlive the connection. GUI
// thread only.
class CBaseStringViewer : public virtual TIConstCaptureObject<const char*, Objects::IConstStringInfo>
{
public:
  using StringObject = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;

  explicit CBaseStringViewer(StringObject& object);
  CBaseStringViewer(const CBaseStringViewer&) = delete;
  CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
  ~CBaseStringViewer() override;

  // Fired when the object fires its own, and when a connection changes the
  // text.
  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  const char* GetValue() const override { return m_object->GetValue(); }
  IConstObjectInfo& GetObjectInfo() override { return m_object->GetInfo(); }
  Objects::IConstStringInfo& GetInfo() override { return m_object->GetInfo(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

protected:
  // Follows another object; fires the value-changed event once when its
  // text differs from the previous object's.
  void Connect(StringObject& object);

  bool m_captured = false;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;

private:
  Core::CEventProvider m_valueChangedEvent;
  StringObject* m_object;
  Core::TConstCommand<Core::CEventProvider> m_valueRelay{&m_valueChangedEvent, &Core::CEventProvider::Notify};
};

} // namespace Tessel::DataModel::Controls
