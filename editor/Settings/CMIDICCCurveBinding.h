#pragma once

#include "audio/Plugin/IMIDICCSetting.h"
#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"
#include "math/EParamValueCurve.h"

namespace Tessel::Audio::Plugin {

// The response curve of a MIDI CC setting as an integer parameter, behind a
// row's response drop-down (curve kinds 0 to 12, Linear 6). Reads the kind's
// number; a write is truncated toward zero as an int (saturated, 0 for NaN)
// and handed to the setting's SetCurve, which judges the kind. Every write is
// announced; the setting's own event is not followed. No capture members.
//
// The setting belongs to the caller and is not watched: disconnect or
// destroy the binding before it goes. Once disconnected the binding reads its
// info's default and a write only notifies. GUI thread only.
class CMIDICCCurveBinding
  : public DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, DataModel::Objects::EParamValueCurve,
                                           DataModel::Objects::EParamValueCurve, Core::IEventProvider>
{
public:
  // The info (type, range, default, texts) is copied from info.
  CMIDICCCurveBinding(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info);
  ~CMIDICCCurveBinding() override;
};

} // namespace Tessel::Audio::Plugin
