#pragma once

#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/IDisconnect.h"

namespace Tessel::DataModel {

// A read-only capture object that computes its value from other objects and
// can be told to let go of them.
template <typename V, typename I>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<V, I>
{
};

} // namespace Tessel::DataModel
