/*
 * Checks the tables that give the value curve kinds their names and labels, and the two lookups
 * that turn text back into a kind. The name and label arrays are indexed by kind, so the first
 * test ties their order to the enumerators before reading names back. The other tests cover the
 * fallback to Linear and the separate spelling used for skin attributes.
 */
#include <iterator>

#include <gtest/gtest.h>

#include "math/EParamValueCurve.h"

namespace Tessel::DataModel::Objects {
namespace {

TEST(EParamValueCurveTest, NamesAndLabelsByKind)
{
  struct SRow
  {
    EParamValueCurve kind;
    const char* name;
    const char* label;
  };
  const SRow rows[] = {
    {kParamValueCurveLog3, "Log3", "Fast 5"},
    {kParamValueCurveLog2, "Log2", "Fast 4"},
    {kParamValueCurveLog1, "Log1", "Fast 3"},
    {kParamValueCurveLog0, "Log0", "Fast 2"},
    {kParamValueCurveSquareRoot, "Square Root", "Fast 1"},
    {kParamValueCurveLog, "Log", "Fast"},
    {kParamValueCurveLinear, "Linear", "Linear"},
    {kParamValueCurveExp, "Exp", "Slow"},
    {kParamValueCurveSquare, "Square", "Slow 1"},
    {kParamValueCurveExp0, "Exp0", "Slow 2"},
    {kParamValueCurveExp1, "Exp1", "Slow 3"},
    {kParamValueCurveExp2, "Exp2", "Slow 4"},
    {kParamValueCurveExp3, "Exp3", "Slow 5"},
  };
  // Must be an assertion that ends the test: the loop below indexes rows up to the enum's count,
  // so a kind added without a row would read past the array.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kParamValueCurveCount));
  for (int i = 0; i < kParamValueCurveCount; ++i)
  {
    EXPECT_EQ(rows[i].kind, i);
    EXPECT_STREQ(ParamValueCurveNames[i], rows[i].name) << i;
    EXPECT_STREQ(ParamValueCurveLabels[i], rows[i].label) << i;
    // A stored name reads back as its kind.
    EXPECT_EQ(GetParamValueCurveFromName(rows[i].name), rows[i].kind) << rows[i].name;
  }
  // Pins the number itself: six Fast kinds come before Linear (0 to 5) and six Slow kinds after it
  // (7 to 12).
  EXPECT_EQ(kParamValueCurveLinear, 6);
}

TEST(EParamValueCurveTest, UnknownPersistentNamesSelectLinear)
{
  // Matching is exact in letter case and spaces, and a label such as "Fast 5" is not accepted as a
  // name.
  for (const char* name : {"log3", "LOG3", "SquareRoot", "Square root", "Linear ", " Exp", "Fast 5", "", "13"})
    EXPECT_EQ(GetParamValueCurveFromName(name), kParamValueCurveLinear) << '"' << name << '"';
  EXPECT_EQ(GetParamValueCurveFromName(nullptr), kParamValueCurveLinear);
}

TEST(EParamValueCurveTest, SkinAttributeValuesSelectKinds)
{
  struct SCase
  {
    const char* value;
    EParamValueCurve kind;
  };
  const SCase cases[] = {
    {"log3", kParamValueCurveLog3},
    {"log2", kParamValueCurveLog2},
    {"log1", kParamValueCurveLog1},
    {"square_root", kParamValueCurveSquareRoot},
    {"log", kParamValueCurveLog},
    {"exp", kParamValueCurveExp},
    {"square", kParamValueCurveSquare},
    {"exp1", kParamValueCurveExp1},
    {"exp2", kParamValueCurveExp2},
    {"exp3", kParamValueCurveExp3},
    // Kinds 3 and 9 have no attribute value; anything else is Linear.
    {"log0", kParamValueCurveLinear},
    {"exp0", kParamValueCurveLinear},
    {"linear", kParamValueCurveLinear},
    {"Log3", kParamValueCurveLinear},
    {"Square Root", kParamValueCurveLinear},
    {"square root", kParamValueCurveLinear},
    {"", kParamValueCurveLinear},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(GetParamValueCurveFromAttribute(c.value), c.kind) << '"' << c.value << '"';
  EXPECT_EQ(GetParamValueCurveFromAttribute(nullptr), kParamValueCurveLinear);
}

} // namespace
} // namespace Tessel::DataModel::Objects
