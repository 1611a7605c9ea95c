#pragma once

#include "foundation/Core/ICapture.h"
#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "datamodel/Objects/ICurveFactory.h"

namespace Tessel::DataModel::Objects {

// A curve factory that can be given new curves and whose capture state can be
// driven.
class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual Core::ICapture,
                             public virtual ICurveFactory
{
};

} // namespace Tessel::DataModel::Objects
