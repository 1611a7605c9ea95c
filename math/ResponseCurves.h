#pragma once

#include "math/EParamValueCurve.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// The curve of a response-curve kind and its inverse, both mapping 0..1 onto
// itself: shared library instances (TFunction::GetInstance), never owned by
// the caller and the same objects on every call. Kinds outside 0..12,
// negative ones included, give the identity for both. Allocates nothing and
// takes no lock, so the audio thread may call it.
void GetResponseCurveFunctions(DataModel::Objects::EParamValueCurve kind, const IFunction*& curve,
                               const IFunction*& inverse);

} // namespace Tessel::Math
