/*
 * Checks the text made from floats, both its digits and its independence from the process locale.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Core/FloatToString.h"

using Tessel::Core::CCharString;
using Tessel::Core::FloatToString;

namespace {

TEST(FloatToString, ElevenSignificantDigits)
{
  struct Case
  {
    float value;
    const char* text;
  };
  // Trailing zeros and a bare decimal point are dropped, so 4.0f gives "4", while 0.1f shows the
  // float's own rounding in its eleventh digit. Negative zero keeps its sign.
  const Case cases[] = {
    {2.5f, "2.5"},
    {0.1f, "0.10000000149"},
    {1.0f / 3.0f, "0.33333334327"},
    {0.25f, "0.25"},
    {4.0f, "4"},
    {-7.0f, "-7"},
    {0.0f, "0"},
    {-0.0f, "-0"},
    {1e20f, "1.00000002e+20"},
    {1e-5f, "9.9999997474e-06"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    CCharString text("old");
    FloatToString(c.value, text, true, 256);
    EXPECT_STREQ(c.text, text.GetString());
  }
}

TEST(FloatToString, IgnoresTheProcessLocale)
{
  // The name is copied because a later setlocale call may overwrite the string returned here.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no comma-decimal locale installed";
  CCharString text;
  FloatToString(2.5f, text, false);
  // Restored before the check, so later tests run under the saved locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_STREQ("2.5", text.GetString());
}

} // namespace
