#pragma once

#include "datamodel/TICaptureObjectProxy.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"

namespace Tessel::DataModel {

// The writable form of a timer proxy.
template <typename TConstObject, typename TObject>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TConstObject>,
                                  public virtual TICaptureObjectProxy<TConstObject, TObject>
{
};

} // namespace Tessel::DataModel
