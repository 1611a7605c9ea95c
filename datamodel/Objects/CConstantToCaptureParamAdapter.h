#pragma once

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnership.h"
#include "math/IConstant.h"

namespace Tessel::DataModel::Objects {

// A math constant seen as a read-only parameter: its value is the constant's
// current value, read at each call. It fires nothing itself and is never
// captured; objects derived from it (formula parameters, whose constants
// change) notify its events when they see a change.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
  // Holds the constant with the owned flag (1: the adapter deletes it). A
  // null constant is replaced by a constant 0 that the adapter owns. The
  // info is the default one: type 2, min, max and default 0, no texts.
  CConstantToCaptureParamAdapter(const Math::IConstant* constant, int owned);
  CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
  CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  float GetValue() const override { return m_constant.GetObject()->GetValue(); }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return false; }
  // The info, writable, for the adapter's creator.
  CParamInfo& GetParamInfo() { return m_info; }

protected:
  CParamInfo m_info;
  Core::TOwnership<const Math::IConstant> m_constant;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
};

} // namespace Tessel::DataModel::Objects
