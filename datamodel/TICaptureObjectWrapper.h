#pragma once

#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"

namespace Tessel::DataModel {

// A writable capture object that stands for other objects (an animation in
// front of a parameter) and can be told to let go of them.
template <typename V, typename I>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<V, I>, public virtual TICaptureObject<V, I>
{
};

} // namespace Tessel::DataModel
