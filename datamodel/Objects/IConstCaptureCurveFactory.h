#pragma once

#include "foundation/Core/IConstCapture.h"
#include "datamodel/Objects/IConstCurveFactory.h"

namespace Tessel::DataModel::Objects {

// A curve factory with a user-gesture capture state: the source of a curve
// timer proxy.
class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture
{
};

} // namespace Tessel::DataModel::Objects
