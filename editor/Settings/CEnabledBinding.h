#pragma once

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// The enabled state of a setting (a MIDI CC or automation setting, any
// IEnable) as a boolean parameter, behind the enable check box of a settings
// row. Converts as the flag binding: reads 1 or 0, writes value != 0 (false
// for NaN), and announces every write itself; the setting's enabled-changed
// event is not followed. No capture members.
//
// The setting belongs to the caller and is not watched: disconnect or
// destroy the binding before it goes. Once disconnected the binding reads its
// info's default and a write only notifies. GUI thread only.
class CEnabledBinding
  : public DataModel::TCaptureValueWrapper<Core::IEnable, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
{
public:
  // The info (type, range, default, texts) is copied from info.
  CEnabledBinding(Core::IEnable& setting, const DataModel::Objects::IConstParamInfo& info);
  ~CEnabledBinding() override;
};

} // namespace Tessel::Audio::Plugin
