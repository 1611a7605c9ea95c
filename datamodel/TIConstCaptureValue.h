#pragma once

#include "datamodel/IConstCapture.h"
#include "datamodel/TIConstValue.h"

namespace Tessel::DataModel {

// A readable value with a capture state.
template <typename V>
class TIConstCaptureValue : public virtual Core::TIConstValue<V>, public virtual Core::IConstCapture
{
};

} // namespace Tessel::DataModel
