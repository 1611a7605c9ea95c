/*
 * Registers the composition during static initialisation; its evaluation is inline in the class.
 */
#include "math/CFunctionsComposition.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CFunctionsComposition, IFunction> s_registration;
} // namespace

} // namespace Tessel::Math
