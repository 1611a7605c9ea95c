#pragma once

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// A parameter of the settings dialog's own (an "All Parameters " column
// value) republished as a binding, so that it can drive the same links as
// the rows' bindings. Reads and writes the parameter's value unchanged (the
// parameter clamps to its info); a gesture on the binding begins and ends
// one on the parameter. The binding follows the parameter's value-set and
// capture events, so each change and each gesture is heard once, through the
// relay, whoever made it; a write that the parameter ignores (an equal value,
// NaN) is not announced.
//
// The relays sit on the parameter's events: destroy or disconnect the
// binding before the parameter. Once disconnected the binding reads its
// info's default and a write only notifies. GUI thread only.
class CParamRelayBinding
  : public DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureParam, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, float, float, Core::IEventProvider>
{
public:
  // The info is copied from the parameter's.
  explicit CParamRelayBinding(DataModel::Objects::CCaptureParam& param);
  ~CParamRelayBinding() override;
};

} // namespace Tessel::Audio::Plugin
