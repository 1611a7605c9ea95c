#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel::Objects {

// The writable float parameter of skins, settings and widgets: it keeps its
// value within the info's range. The creator configures the info through
// GetParamInfo and then sets the starting value; changing the range later
// does not re-clamp the value, the next SetValue does.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
  // Info of type 2 with min, max and default 0 and no texts; value 0; not
  // captured. Nothing fires.
  CCaptureParam() = default;
  CCaptureParam(const CCaptureParam&) = delete;
  CCaptureParam& operator=(const CCaptureParam&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  float GetValue() const override { return m_value; }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }

  // A request equal to the stored value, or not a number, is ignored.
  // Otherwise the request, clamped to the info's range (max tested first),
  // is stored and the value-changed then the value-set event fire. The test
  // is made on the request: asking for a value beyond the bound the value
  // already sits at fires both events again.
  void SetValue(float value) override;

  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

  // The info, writable, for the parameter's creator.
  CParamInfo& GetParamInfo() { return m_info; }
  // Fires right after the value-changed event, on each change.
  Core::IEventProvider& GetValueSetEvent() { return m_valueSetEvent; }

private:
  CParamInfo m_info;
  float m_value = 0.0f;
  Core::CCapture m_capture;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_valueSetEvent;
};

} // namespace Tessel::DataModel::Objects
