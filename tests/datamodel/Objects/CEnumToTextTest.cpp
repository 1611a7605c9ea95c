/*
 * Checks how a float is turned into one of several labels given as a single text separated by
 * semicolons. The value is rounded to a whole number, the first value is subtracted, and the
 * result picks the label; anything that hits no label gives a fixed out-of-bounds text. Labels and
 * first value can be replaced together later, and clones keep what they had when made.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "datamodel/Objects/CEnumToText.h"

using Tessel::DataModel::Objects::CEnumToText;
using Tessel::DataModel::Objects::IParamValueToText;

namespace {

// ValueToText hands back a new[] buffer that the caller releases, so the text is copied out before
// delete[]. The null check is an EXPECT because ASSERT macros need a function that returns void.
std::string EnumText(const IParamValueToText& converter, float value)
{
  char* text = nullptr;
  converter.ValueToText(value, &text);
  EXPECT_NE(text, nullptr);
  std::string result = text != nullptr ? text : "";
  delete[] text;
  return result;
}

const char* const kOut = "Out Of Bounds";

} // namespace

TEST(CEnumToText, ValuesRoundHalfUpToTheirLabel)
{
  struct Case { const char* labels; int first; float value; const char* text; };
  // The label index is trunc(value + 0.5) - first. With first 5, the value 7 gives 7 - 5 = 2, "C".
  // The INT_MIN row needs the half added in more than float precision: -2147483648 + 0.5 truncates
  // to -2147483647, index 1, "B".
  const Case cases[] = {
    {"Off;On", 0, 0.f, "Off"},
    {"Off;On", 0, 0.4f, "Off"},
    {"Off;On", 0, 0.5f, "On"},
    {"Off;On", 0, 1.49f, "On"},
    {"Off;On", 0, 2.f, kOut},
    // The half is added before truncation toward zero.
    {"Off;On", 0, -0.7f, "Off"},
    {"Off;On", 0, -1.f, "Off"},
    {"Off;On", 0, -1.6f, kOut},
    {"A;B;C", 5, 5.f, "A"},
    {"A;B;C", 5, 7.f, "C"},
    {"A;B;C", 5, 4.f, kOut},
    {"A;B;C", 5, 8.f, kOut},
    // Whole negative values land one label up: -2 + 0.5 truncates to -1.
    {"A;B;C", -2, -3.f, "A"},
    {"A;B;C", -2, -2.f, "B"},
    {"A;B;C", -2, 0.f, "C"},
    // Values that have no whole number, or none within range.
    {"Off;On", 0, std::numeric_limits<float>::quiet_NaN(), kOut},
    {"Off;On", 0, std::numeric_limits<float>::infinity(), kOut},
    {"Off;On", 0, -std::numeric_limits<float>::infinity(), kOut},
    {"Off;On", 0, 3e9f, kOut},
    {"Off;On", 0, -3e9f, kOut},
    {"A;B", std::numeric_limits<int>::min(), -2147483648.f, "B"},
    {"A;B", std::numeric_limits<int>::max(), 2147483520.f, kOut},
  };
  for (const Case& c : cases)
  {
    const CEnumToText converter(c.labels, c.first);
    EXPECT_EQ(EnumText(converter, c.value), c.text) << c.labels << " from " << c.first << ": " << c.value;
  }
}

TEST(CEnumToText, LabelsSplitAtEverySeparator)
{
  struct Case { const char* labels; float value; const char* text; };
  // Separators at the ends or side by side make empty labels, so "a;" has two labels. An empty or
  // null text has none at all, not one empty label.
  const Case cases[] = {
    {";a", 0.f, ""},
    {";a", 1.f, "a"},
    {"a;;b", 1.f, ""},
    {"a;;b", 2.f, "b"},
    {"a;", 1.f, ""},
    {"a;", 2.f, kOut},
    {"only", 0.f, "only"},
    {"", 0.f, kOut},
    {nullptr, 0.f, kOut},
    {"Sinus \xC3\xA9;Dreieck", 0.f, "Sinus \xC3\xA9"},
  };
  for (const Case& c : cases)
  {
    const CEnumToText converter(c.labels, 0);
    EXPECT_EQ(EnumText(converter, c.value), c.text) << (c.labels ? c.labels : "(null)") << ": " << c.value;
  }
}

TEST(CEnumToText, SetLabelsReplacesLabelsAndFirstValue)
{
  CEnumToText converter("Off;On", 0);
  converter.SetLabels("Sine;Triangle;Square", 1);
  // The first value is now 1, so 0 falls just below the range although it was a valid value
  // before.
  EXPECT_EQ(EnumText(converter, 0.f), kOut);
  EXPECT_EQ(EnumText(converter, 1.f), "Sine");
  EXPECT_EQ(EnumText(converter, 3.f), "Square");
  converter.SetLabels("", 0);
  EXPECT_EQ(EnumText(converter, 0.f), kOut);
}

TEST(CEnumToText, CloneIsIndependent)
{
  CEnumToText converter("Sine;Triangle", 0);
  IParamValueToText* clone = converter.Clone();
  // Changes both the labels and the first value of the original, so a clone sharing either would
  // fail below. The clone belongs to the caller.
  converter.SetLabels("Up;Down", 1);
  EXPECT_EQ(EnumText(*clone, 0.f), "Sine");
  EXPECT_EQ(EnumText(*clone, 1.f), "Triangle");
  EXPECT_EQ(EnumText(converter, 1.f), "Up");
  delete clone;
}
