/*
 * Registers the function objects of two variables through namespace-scope constants whose
 * construction does the work, so that a saved class GUID can be turned back into an object.
 */
#include "math/TBinaryFunction.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Tessel::Math {

namespace {

// Every function of two variables, as itself then as IBinaryFunction, in this
// order.
template <LibraryBinaryFunction F>
using TRegistration = Runtime::TObjectRegistration<TBinaryFunction<F>, IBinaryFunction>;

// Constants in one source file are constructed from top to bottom, which is what makes the stated
// order hold. Registering a new function also needs its kBinaryFunctionClassGUID entry, since the
// static_assert in TBinaryFunction refuses a null one.
const TRegistration<&FunctionsLibrary::Average> s_average;
const TRegistration<&FunctionsLibrary::Max> s_max;
const TRegistration<&FunctionsLibrary::Min> s_min;
const TRegistration<&FunctionsLibrary::Sum> s_sum;
const TRegistration<&FunctionsLibrary::Difference> s_difference;
const TRegistration<&FunctionsLibrary::Product> s_product;
const TRegistration<&FunctionsLibrary::Power> s_power;
const TRegistration<&FunctionsLibrary::Division> s_division;
const TRegistration<&FunctionsLibrary::Module> s_module;
const TRegistration<&FunctionsLibrary::Distance> s_distance;
const TRegistration<&FunctionsLibrary::Equality> s_equality;
const TRegistration<&FunctionsLibrary::NotEqual> s_notEqual;
const TRegistration<&FunctionsLibrary::LowerThan> s_lowerThan;
const TRegistration<&FunctionsLibrary::LowerThanEqual> s_lowerThanEqual;
const TRegistration<&FunctionsLibrary::GreaterThan> s_greaterThan;
const TRegistration<&FunctionsLibrary::GreaterThanEqual> s_greaterThanEqual;
const TRegistration<&FunctionsLibrary::And> s_and;
const TRegistration<&FunctionsLibrary::Or> s_or;
const TRegistration<&FunctionsLibrary::X> s_x;
const TRegistration<&FunctionsLibrary::Y> s_y;

} // namespace

} // namespace Tessel::Math
