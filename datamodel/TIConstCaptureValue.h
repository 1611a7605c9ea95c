#pragma once

#include "foundation/Core/IConstCapture.h"
#include "foundation/Core/TIConstValue.h"

namespace Tessel::DataModel {

// A readable value with a capture state.
template <typename V>
class TIConstCaptureValue : public virtual Core::TIConstValue<V>, public virtual Core::IConstCapture
{
};

} // namespace Tessel::DataModel
