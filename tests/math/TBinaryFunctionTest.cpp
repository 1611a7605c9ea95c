/*
 * Checks the class template that turns a two-argument library function into an IBinaryFunction
 * object. A table pairs the class made for each listed function with a name and the GUID text
 * expected of it; four tests pass that table to the shared checks, and the last evaluates a few
 * shared instances directly. A new row in the table is therefore covered by those four tests
 * without further code, but its results are not compared with worked values unless a line is added
 * to the last test.
 */
#include <gtest/gtest.h>

#include "math/TBinaryFunction.h"
#include "tests/math/LibraryClassChecks.h"

namespace Tessel::Math {
namespace {

namespace Lib = FunctionsLibrary;
using Testing::MakeLibraryClass;
using Testing::SLibraryClass;

// F is a template argument, so two library functions give two unrelated types. The result type
// names only the interface, which lets rows for different classes sit in one array.
template <LibraryBinaryFunction F>
SLibraryClass<IBinaryFunction> Class(const char* name, const char* guid)
{
  return MakeLibraryClass<TBinaryFunction<F>, IBinaryFunction>(name, guid);
}

// The functions of two variables, with the GUID texts their saved objects carry.
const SLibraryClass<IBinaryFunction> kClasses[] = {
  Class<&Lib::Average>("Average", "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
  Class<&Lib::Max>("Max", "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
  Class<&Lib::Min>("Min", "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
  Class<&Lib::Sum>("Sum", "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
  Class<&Lib::Difference>("Difference", "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
  Class<&Lib::Product>("Product", "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
  Class<&Lib::Power>("Power", "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
  Class<&Lib::Division>("Division", "{B5669294-5F80-4c67-B405-5D4B61363532}"),
  Class<&Lib::Module>("Module", "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
  Class<&Lib::Distance>("Distance", "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
  Class<&Lib::Equality>("Equality", "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
  Class<&Lib::NotEqual>("NotEqual", "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
  Class<&Lib::LowerThan>("LowerThan", "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
  Class<&Lib::LowerThanEqual>("LowerThanEqual", "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
  Class<&Lib::GreaterThan>("GreaterThan", "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
  Class<&Lib::GreaterThanEqual>("GreaterThanEqual", "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
  Class<&Lib::And>("And", "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
  Class<&Lib::Or>("Or", "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
  Class<&Lib::X>("X", "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
  Class<&Lib::Y>("Y", "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
};

TEST(TBinaryFunctionTest, EveryClassHasItsGUIDAndIsCreatedByTheRegistry)
{
  for (const SLibraryClass<IBinaryFunction>& c : kClasses)
    Testing::CheckGUIDAndRegistration(c);
}

TEST(TBinaryFunctionTest, SharedInstanceIsOneObjectAndClonesAreNewOnes)
{
  for (const SLibraryClass<IBinaryFunction>& c : kClasses)
    Testing::CheckSharedInstanceAndClone(c);
}

TEST(TBinaryFunctionTest, SavedAndLoadedThroughXmlComesBackAsANewInstanceOfTheClass)
{
  for (const SLibraryClass<IBinaryFunction>& c : kClasses)
    Testing::CheckRoundTrip(c);
}

TEST(TBinaryFunctionTest, EvaluationAllocatesNothing)
{
  Testing::CheckEvaluationAllocatesNothing(kClasses);
}

// The inputs give results that float holds exactly, so they are compared without a tolerance.
// Average is symmetric and says nothing about argument order; the lines after it do.
TEST(TBinaryFunctionTest, EvaluatesItsLibraryFunctionWithTheArgumentsInOrder)
{
  EXPECT_EQ(TBinaryFunction<&Lib::Average>::GetInstance().Evaluate(1.0f, 2.0f), 1.5f);
  // Swapped arguments would show here: 1 - 3 is -2, but 3 - 1 is 2. Likewise 1 / 4 is 0.25 against
  // 4, and 2 to the power 3 is 8 against 9.
  EXPECT_EQ(TBinaryFunction<&Lib::Difference>::GetInstance().Evaluate(1.0f, 3.0f), -2.0f);
  EXPECT_EQ(TBinaryFunction<&Lib::Division>::GetInstance().Evaluate(1.0f, 4.0f), 0.25f);
  EXPECT_EQ(TBinaryFunction<&Lib::Power>::GetInstance().Evaluate(2.0f, 3.0f), 8.0f);
  // X and Y get the same pair, so a wrapper that passed one argument twice would fail one of the
  // two lines.
  EXPECT_EQ(TBinaryFunction<&Lib::X>::GetInstance().Evaluate(1.0f, 2.0f), 1.0f);
  EXPECT_EQ(TBinaryFunction<&Lib::Y>::GetInstance().Evaluate(1.0f, 2.0f), 2.0f);
}

} // namespace
} // namespace Tessel::Math
