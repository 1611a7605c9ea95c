/*
 * Wraps a constant as a parameter, creating an owned zero when given null so reads need no check.
 */
#include "datamodel/Objects/CConstantToCaptureParamAdapter.h"

#include "math/CConstant.h"

namespace Tessel::DataModel::Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, int owned)
  : m_constant(constant != nullptr ? constant : new Math::CConstant(0.0f), constant != nullptr ? owned : 1)
{
}

} // namespace Tessel::DataModel::Objects
