#pragma once

#include "datamodel/TIConstCaptureObjectProxy.h"
#include "foundation/Core/IRefreshTime.h"

namespace Tessel::DataModel {

// A proxy that polls its source on the ticks of a timer, at the refresh
// time's period.
template <typename TConstObject>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<TConstObject>,
                                       public virtual Core::IRefreshTime
{
};

} // namespace Tessel::DataModel
