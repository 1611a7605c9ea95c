#pragma once

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/IBool.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// A flag of the settings dialog's caller (a use-global switch) as a boolean
// parameter: reads 1 or 0, and a write sets the flag to value != 0 (false
// for NaN). Every write is announced, changed or not; the flag's own event is
// not followed. No capture members: a gesture only toggles the binding's own
// state.
//
// The flag belongs to the caller and is not watched: disconnect or destroy
// the binding before it goes. Once disconnected the binding reads its info's
// default and a write only notifies. GUI thread only.
class CFlagBinding
  : public DataModel::TCaptureValueWrapper<DataModel::IBool, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
{
public:
  // The info (type, range, default, texts) is copied from info.
  CFlagBinding(DataModel::IBool& flag, const DataModel::Objects::IConstParamInfo& info);
  ~CFlagBinding() override;
};

} // namespace Tessel::Audio::Plugin
