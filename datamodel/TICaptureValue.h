#pragma once

#include "foundation/Core/ICapture.h"
#include "datamodel/TIConstCaptureValue.h"
#include "foundation/Core/TIValue.h"

namespace Tessel::DataModel {

// A writable value whose capture state can be driven. The expected gesture
// is BeginCapture, any number of SetValue, EndCapture; SetValue is accepted
// in either capture state.
template <typename V>
class TICaptureValue : public virtual Core::TIValue<V>,
                       public virtual TIConstCaptureValue<V>,
                       public virtual Core::ICapture
{
};

} // namespace Tessel::DataModel
