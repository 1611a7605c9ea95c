/*
 * Registers the sum, difference, product and quotient classes with the object-factory registry
 * through static objects; an operation added here needs its GUID specialization in the header
 * first.
 */
#include "math/TFunctionsOperation.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Tessel::Math {

namespace {

// Every operation, as itself then as IFunction.
template <LibraryOperation Op>
using TRegistration = Runtime::TObjectRegistration<TFunctionsOperation<Op>, IFunction>;

const TRegistration<&FunctionsLibrary::Sum> s_sum;
const TRegistration<&FunctionsLibrary::Difference> s_difference;
const TRegistration<&FunctionsLibrary::Product> s_product;
const TRegistration<&FunctionsLibrary::Division> s_division;

} // namespace

} // namespace Tessel::Math
