#pragma once

#include "datamodel/TICaptureValue.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Tessel::DataModel {

// A writable capture value with an info object.
template <typename V, typename I>
class TICaptureObject : public virtual TIConstCaptureObject<V, I>, public virtual TICaptureValue<V>
{
};

} // namespace Tessel::DataModel
