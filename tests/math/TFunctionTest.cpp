/*
 * Checks the class template that turns a one-argument library function into an IFunction object.
 * As with the two-argument functions, a table ties the classes to names and GUID texts, and four
 * tests run the shared checks over it. The last test goes through the shared instances and looks
 * at values where the library function makes a choice: a negative square root, a rounding tie and
 * the end of a curve.
 */
#include <gtest/gtest.h>

#include "math/TFunction.h"
#include "tests/math/LibraryClassChecks.h"

namespace Tessel::Math {
namespace {

namespace Lib = FunctionsLibrary;
using Testing::MakeLibraryClass;
using Testing::SLibraryClass;

// Instantiated once for each function in the table. The concrete type is known only inside this
// call; the row that comes back is typed by IFunction alone, so the loops below can treat the rows
// alike.
template <LibraryFunction F>
SLibraryClass<IFunction> Class(const char* name, const char* guid)
{
  return MakeLibraryClass<TFunction<F>, IFunction>(name, guid);
}

// The functions of one variable, with the GUID texts their saved objects carry.
const SLibraryClass<IFunction> kFunctionClasses[] = {
  Class<&Lib::Identity>("Identity", "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
  Class<&Lib::Negate>("Negate", "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
  Class<&Lib::Square>("Square", "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
  Class<&Lib::SquareRoot>("SquareRoot", "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
  Class<&Lib::Exp>("Exp", "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
  Class<&Lib::Log>("Log", "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
  Class<&Lib::NormExp>("NormExp", "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
  Class<&Lib::NormLog>("NormLog", "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
  Class<&Lib::NormExp1>("NormExp1", "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
  Class<&Lib::NormLog1>("NormLog1", "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
  Class<&Lib::NormExp2>("NormExp2", "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
  Class<&Lib::NormLog2>("NormLog2", "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
  Class<&Lib::NormExp3>("NormExp3", "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
  Class<&Lib::NormLog3>("NormLog3", "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
  Class<&Lib::TodB>("TodB", "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
  Class<&Lib::FromdB>("FromdB", "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
  Class<&Lib::Not>("Not", "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
  Class<&Lib::Cos>("Cos", "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
  Class<&Lib::Sin>("Sin", "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
  Class<&Lib::Tan>("Tan", "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
  Class<&Lib::Cosh>("Cosh", "{83C7C189-D7BB-4b92-899F-892D82545E44}"),
  Class<&Lib::Sinh>("Sinh", "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
  Class<&Lib::Tanh>("Tanh", "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
  Class<&Lib::Floor>("Floor", "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
  Class<&Lib::Ceil>("Ceil", "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
  Class<&Lib::Round>("Round", "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
  Class<&Lib::Abs>("Abs", "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
};

TEST(TFunctionTest, EveryClassHasItsGUIDAndIsCreatedByTheRegistry)
{
  for (const SLibraryClass<IFunction>& c : kFunctionClasses)
    Testing::CheckGUIDAndRegistration(c);
}

TEST(TFunctionTest, SharedInstanceIsOneObjectAndClonesAreNewOnes)
{
  for (const SLibraryClass<IFunction>& c : kFunctionClasses)
    Testing::CheckSharedInstanceAndClone(c);
}

TEST(TFunctionTest, SavedAndLoadedThroughXmlComesBackAsANewInstanceOfTheClass)
{
  for (const SLibraryClass<IFunction>& c : kFunctionClasses)
    Testing::CheckRoundTrip(c);
}

TEST(TFunctionTest, EvaluationAllocatesNothing)
{
  Testing::CheckEvaluationAllocatesNothing(kFunctionClasses);
}

TEST(TFunctionTest, EvaluatesItsLibraryFunction)
{
  // Held by reference to the interface, so the two calls below go through IFunction as they would
  // for a caller that does not know the class.
  const IFunction& squareRoot = TFunction<&Lib::SquareRoot>::GetInstance();
  EXPECT_EQ(squareRoot.Evaluate(9.0f), 3.0f);
  // A negative argument gives 0, not the NaN of std::sqrt. A NaN would fail here, since it
  // compares unequal to everything, itself included.
  EXPECT_EQ(squareRoot.Evaluate(-4.0f), 0.0f);
  // Ties round away from zero: -2.5 becomes -3. Rounding half to even, or taking the floor of x +
  // 0.5, would both give -2.
  EXPECT_EQ(TFunction<&Lib::Round>::GetInstance().Evaluate(-2.5f), -3.0f);
  // The upper end of the curve must map to exactly 1, so no tolerance is allowed for a result such
  // as 0.9999999.
  EXPECT_EQ(TFunction<&Lib::NormLog3>::GetInstance().Evaluate(1.0f), 1.0f);
}

} // namespace
} // namespace Tessel::Math
