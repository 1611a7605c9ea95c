/*
 * Registers the class of each listed library function with the object-factory registry, through
 * one static object per class. No code here reads these objects; they exist for their
 * construction, which runs in the order of the lines below.
 */
#include "math/TFunction.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Tessel::Math {

namespace {

// Every function of one variable, as itself then as IFunction, in this order.
template <LibraryFunction F>
using TRegistration = Runtime::TObjectRegistration<TFunction<F>, IFunction>;

// The function's address is the template argument, so each line names a distinct class. A function
// added here also needs its kFunctionClassGUID specialization, or the static_assert in TFunction
// stops the build.
const TRegistration<&FunctionsLibrary::Identity> s_identity;
const TRegistration<&FunctionsLibrary::Negate> s_negate;
const TRegistration<&FunctionsLibrary::Square> s_square;
const TRegistration<&FunctionsLibrary::SquareRoot> s_squareRoot;
const TRegistration<&FunctionsLibrary::Exp> s_exp;
const TRegistration<&FunctionsLibrary::Log> s_log;
const TRegistration<&FunctionsLibrary::NormExp> s_normExp;
const TRegistration<&FunctionsLibrary::NormLog> s_normLog;
const TRegistration<&FunctionsLibrary::NormExp1> s_normExp1;
const TRegistration<&FunctionsLibrary::NormLog1> s_normLog1;
const TRegistration<&FunctionsLibrary::NormExp2> s_normExp2;
const TRegistration<&FunctionsLibrary::NormLog2> s_normLog2;
const TRegistration<&FunctionsLibrary::NormExp3> s_normExp3;
const TRegistration<&FunctionsLibrary::NormLog3> s_normLog3;
const TRegistration<&FunctionsLibrary::TodB> s_todB;
const TRegistration<&FunctionsLibrary::FromdB> s_fromdB;
const TRegistration<&FunctionsLibrary::Not> s_not;
const TRegistration<&FunctionsLibrary::Cos> s_cos;
const TRegistration<&FunctionsLibrary::Sin> s_sin;
const TRegistration<&FunctionsLibrary::Tan> s_tan;
const TRegistration<&FunctionsLibrary::Cosh> s_cosh;
const TRegistration<&FunctionsLibrary::Sinh> s_sinh;
const TRegistration<&FunctionsLibrary::Tanh> s_tanh;
const TRegistration<&FunctionsLibrary::Floor> s_floor;
const TRegistration<&FunctionsLibrary::Ceil> s_ceil;
const TRegistration<&FunctionsLibrary::Round> s_round;
// Every function given a GUID in TFunction.h has its line in this list; dropping one would still
// compile but leave its class unregistered here.
const TRegistration<&FunctionsLibrary::Abs> s_abs;

} // namespace

} // namespace Tessel::Math
