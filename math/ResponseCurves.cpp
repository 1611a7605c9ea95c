/*
 * Picks, for a response-curve kind, the pair of shared function objects that map a position to a
 * value and back.
 */
#include "math/ResponseCurves.h"

#include "math/TFunction.h"

namespace Tessel::Math {

namespace {

using SharedFunction = const IFunction& (*)();

// Gives the GetInstance of every library function one signature returning const IFunction&, so
// that all fit the same table.
template <LibraryFunction F>
const IFunction& Shared()
{
  return TFunction<F>::GetInstance();
}

// Holds functions rather than objects, which lets the table be a compile-time constant.
struct SCurvePair
{
  SharedFunction curve;
  SharedFunction inverse;
};

// By kind. Only the instances of a requested kind are created.
constexpr SCurvePair kCurvePairs[DataModel::Objects::kParamValueCurveCount] = {
  {&Shared<&FunctionsLibrary::NormLog3>, &Shared<&FunctionsLibrary::NormExp3>},
  {&Shared<&FunctionsLibrary::NormLog2>, &Shared<&FunctionsLibrary::NormExp2>},
  {&Shared<&FunctionsLibrary::NormLog1>, &Shared<&FunctionsLibrary::NormExp1>},
  {&Shared<&FunctionsLibrary::Identity>, &Shared<&FunctionsLibrary::Identity>},
  {&Shared<&FunctionsLibrary::SquareRoot>, &Shared<&FunctionsLibrary::Square>},
  {&Shared<&FunctionsLibrary::NormLog>, &Shared<&FunctionsLibrary::NormExp>},
  {&Shared<&FunctionsLibrary::Identity>, &Shared<&FunctionsLibrary::Identity>},
  {&Shared<&FunctionsLibrary::NormExp>, &Shared<&FunctionsLibrary::NormLog>},
  {&Shared<&FunctionsLibrary::Square>, &Shared<&FunctionsLibrary::SquareRoot>},
  {&Shared<&FunctionsLibrary::Identity>, &Shared<&FunctionsLibrary::Identity>},
  {&Shared<&FunctionsLibrary::NormExp1>, &Shared<&FunctionsLibrary::NormLog1>},
  {&Shared<&FunctionsLibrary::NormExp2>, &Shared<&FunctionsLibrary::NormLog2>},
  {&Shared<&FunctionsLibrary::NormExp3>, &Shared<&FunctionsLibrary::NormLog3>},
};

} // namespace

void GetResponseCurveFunctions(DataModel::Objects::EParamValueCurve kind, const IFunction*& curve,
                               const IFunction*& inverse)
{
  // As an int the kind can be tested at both ends: -1 and 13 take the identity branch instead of
  // reading outside the table.
  const int index = kind;
  if (index < 0 || index >= DataModel::Objects::kParamValueCurveCount)
  {
    curve = inverse = &TFunction<&FunctionsLibrary::Identity>::GetInstance();
    return;
  }
  // The trailing () runs the table entry, and the address of its result is handed out: kind 8
  // gives Square and SquareRoot.
  curve = &kCurvePairs[index].curve();
  inverse = &kCurvePairs[index].inverse();
}

} // namespace Tessel::Math
