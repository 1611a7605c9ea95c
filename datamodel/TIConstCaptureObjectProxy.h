#pragma once

#include "datamodel/IProxyValueUpdate.h"

namespace Tessel::DataModel {

// A read-only capture object (TConstObject, a TIConstCaptureObject) that
// shows another one on a different thread, and whose owner can bring it up
// to date through UpdateValue.
template <typename TConstObject>
class TIConstCaptureObjectProxy : public virtual TConstObject, public virtual IProxyValueUpdate
{
};

} // namespace Tessel::DataModel
