/*
 * Checks how CParamValueToText turns a float into text: optional prefix scaling, rounding to
 * significant digits, a printf-style format for the number, then a template whose {value} key
 * receives the result. Table-driven tests pass their rows through ValueText, which frees the
 * returned buffer, so a new rule is usually one more row. Other tests cover the length limit, the
 * process locale, change notifications and cloning.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Core/ICommand.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using Tessel::DataModel::Objects::CParamValueToText;
using Tessel::DataModel::Objects::IParamValueToText;

namespace {

// Takes ownership of the array the converter allocates and frees it here. A null result is
// reported but read as an empty string, so the remaining rows of a table still run.
std::string ValueText(const IParamValueToText& converter, float value)
{
  char* text = nullptr;
  converter.ValueToText(value, &text);
  EXPECT_NE(text, nullptr);
  std::string result = text != nullptr ? text : "";
  delete[] text;
  return result;
}

// Counts the notifications of one event while it lives.
class CValueTextEventCount : public Core::ICommand
{
public:
  // Holds the event by reference and deregisters on destruction, so declare the counter after the
  // converter it watches.
  explicit CValueTextEventCount(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(this); }
  ~CValueTextEventCount() override { m_event.RemoveListener(this); }
  void Execute() override { ++count; }
  int count = 0;

private:
  Core::IEventProvider& m_event;
};

using Tessel::Testing::kNaN;
using Tessel::Testing::kInf;

} // namespace

TEST(CParamValueToText, EngineeringPrefixes)
{
  const CParamValueToText converter("%.2f", true, "{value}");
  struct Case { float value; const char* text; };
  // Small values take the prefix above them: 0.0005 prints as 0.50m, not as 500 millionths, and
  // 5e-10 as 0.50n. The value is scaled before the format applies, so "%.2f" shows two decimals of
  // the scaled number.
  const Case cases[] = {
    {1500.f, "1.50k"},
    {0.0005f, "0.50m"},
    {0.05f, "0.05"},      // 0.001 < v < 1000 never takes a prefix
    {999.f, "999.00"},
    {1000.f, "1.00k"},
    {-1.5f, "-1.50"},     // negative values take no prefix
    {-1500.f, "-1500.00"},
    {0.f, "0.00"},
    {2.5e6f, "2.50M"},
    {3e9f, "3.00G"},
    {4e12f, "4.00T"},
    {5e-7f, "0.50\xC2\xB5"},  // micro sign in UTF-8
    {5e-10f, "0.50n"},
    {5e-13f, "0.00"},     // below the table: unscaled
    {kNaN, "nan"},
    {kInf, "inf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueText(converter, c.value), c.text) << c.value;

  const CParamValueToText plain("%.2f", false, "{value}");
  EXPECT_EQ(ValueText(plain, 1500.f), "1500.00");
}

TEST(CParamValueToText, SignificantDigits)
{
  struct Case { const char* format; int digits; bool prefix; float value; const char* text; };
  // Rounding changes the value, not the format: 12345 at three digits becomes 12300, and "%.2f"
  // still adds two decimals. A digit count of 0 or -1 leaves the value alone. The largest float at
  // four digits would round up to 3.403e38, beyond the float range, so it is expected unrounded.
  const Case cases[] = {
    {"%.2f", 3, false, 12345.f, "12300.00"},
    {"%.2f", 3, false, 1.2345f, "1.23"},
    {"%.2f", 3, false, -1.2345f, "-1.23"},
    {"%.2f", 3, false, 0.f, "0.00"},
    {"%g", 3, false, 999.6f, "1000"},
    // Below 1 the digits count from the first non-zero one.
    {"%g", 3, false, 0.12345f, "0.123"},
    {"%g", 2, false, 0.0012345f, "0.0012"},
    {"%g", 2, true, 1234.5f, "1.2k"},
    {"%g", 0, false, 1.2345f, "1.2345"},
    {"%g", -1, false, 1.2345f, "1.2345"},
    // More digits than any number holds, and values that have none.
    {"%g", 100000, false, 1.5f, "1.5"},
    {"%g", 3, false, kNaN, "nan"},
    {"%g", 3, false, -kInf, "-inf"},
    {"%g", 3, false, std::numeric_limits<float>::max(), "3.4e+38"},
    {"%g", 4, false, std::numeric_limits<float>::max(), "3.40282e+38"},  // 3.403e38 is no float
    {"%g", 3, false, std::numeric_limits<float>::denorm_min(), "1.4013e-45"},
  };
  for (const Case& c : cases)
  {
    CParamValueToText converter(c.format, c.prefix, "{value}");
    converter.SetSignificantDigits(c.digits);
    EXPECT_EQ(ValueText(converter, c.value), c.text) << c.format << " " << c.digits << " " << c.value;
  }
}

TEST(CParamValueToText, TemplateExpansion)
{
  struct Case { const char* textTemplate; const char* text; };
  // A doubled opening brace gives one literal brace, and scanning goes on after the pair. In
  // "{{{value}" the first two braces print "{" and the third opens the key, giving "{1.50".
  // Unknown or unclosed keys are copied as they stand.
  const Case cases[] = {
    {"{value}", "1.50"},
    {"Gain: {value} dB", "Gain: 1.50 dB"},
    {"{value}{value}", "1.501.50"},
    {"a{{b", "a{b"},
    {"{{value}", "{value}"},
    {"{{{value}", "{1.50"},
    {"{value", "{value"},
    {"x{value {y", "x{value {y"},
    {"}{value}{", "}1.50{"},
    {"{}", "{}"},
    {"", ""},
    // Keys only a parameter-aware converter knows, and case matters.
    {"{unit} {value}", "{unit} 1.50"},
    {"{Value}", "{Value}"},
    // An opening brace inside an unknown key is not expanded again.
    {"{a{value}}", "{a{value}}"},
    {"<{x{value}>", "<{x{value}>"},
  };
  for (const Case& c : cases)
  {
    const CParamValueToText converter("%.2f", false, c.textTemplate);
    EXPECT_EQ(ValueText(converter, 1.5f), c.text) << "'" << c.textTemplate << "'";
  }
}

TEST(CParamValueToText, FormatsOtherThanOneFloatingConversionFallBack)
{
  struct Case { const char* format; const char* text; };
  // Accepted formats hold exactly one floating conversion, with "%%" allowed as literal text
  // around it. A conversion such as %s or %n given a double is undefined behaviour in printf, so
  // those rows expect the default format. In "%#.0f" the flag keeps the decimal point, and 1.5
  // rounds to 2, hence "2.".
  const Case cases[] = {
    {"%.1f", "1.5"},
    {"%+08.3f", "+001.500"},
    {"%-6.1f|", "1.5   |"},
    {"%#.0f", "2."},
    {"%e", "1.500000e+00"},
    {"%G Hz", "1.5 Hz"},
    {"%lf", "1.500000"},
    {"100%% at %.0f%%", "100% at 2%"},
    // Rejected: printed with the default format.
    {"%s", "1.50"},
    {"%d", "1.50"},
    {"%n", "1.50"},
    {"%p", "1.50"},
    {"%f %f", "1.50"},
    {"%f%s", "1.50"},
    {"%*f", "1.50"},
    {"%.*f", "1.50"},
    {"%1$f", "1.50"},
    {"%Lf", "1.50"},
    {"%hhf", "1.50"},
    {"%5%", "1.50"},
    {"%.9999999999f", "1.50"},
    {"%99999999999f", "1.50"},
    {"%", "1.50"},
    {"%.2", "1.50"},
    {"no conversion", "1.50"},
    {"%%", "1.50"},
    {"", "1.50"},
    {nullptr, "1.50"},
  };
  for (const Case& c : cases)
  {
    const CParamValueToText converter(c.format, false, "{value}");
    EXPECT_EQ(ValueText(converter, 1.5f), c.text) << (c.format ? c.format : "(null)");
  }

  // A rejected format is replaced at once by a good one.
  CParamValueToText converter("%s", false, "{value}");
  converter.SetFormat("%.3f");
  EXPECT_EQ(ValueText(converter, 1.5f), "1.500");
  // Falls back to the default format and not to the last good one, which would give 1.500.
  converter.SetFormat("%x");
  EXPECT_EQ(ValueText(converter, 1.5f), "1.50");
}

TEST(CParamValueToText, LongNumbersAreCutAtTheBufferOnACharacterBoundary)
{
  // The number is "ab", 511 padded characters and " cd", 516 in all. It is cut to 511, losing the
  // tail, while the template's angle brackets are added outside that limit, so the whole text has
  // 513 characters.
  const CParamValueToText wide("ab%511.1f cd", false, "<{value}>");
  const std::string text = ValueText(wide, 1.5f);
  ASSERT_EQ(text.size(), 2u + 511u);
  EXPECT_EQ(text.substr(0, 3), "<ab");
  EXPECT_EQ(text.back(), '>');

  // 508 characters of number, then two 2-byte signs: the second would be cut
  // in half at byte 511, so it goes whole.
  const CParamValueToText signs("%508.1f\xC2\xB5\xC2\xB5", false, "{value}");
  const std::string cut = ValueText(signs, 1.5f);
  ASSERT_EQ(cut.size(), 510u);
  EXPECT_EQ(cut.substr(508), "\xC2\xB5");
}

TEST(CParamValueToText, NumbersIgnoreProcessLocale)
{
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  const std::string saved = previous ? previous : "C";
  // A failed setlocale returns null and leaves the locale as it was, so the checks below still run
  // without the German locale.
  const bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;

  const CParamValueToText converter("%.2f", true, "{value}");
  EXPECT_EQ(ValueText(converter, 1500.f), "1.50k");
  EXPECT_EQ(ValueText(converter, 2.25f), "2.25");

  // The locale belongs to the whole process, so it is put back before the skip, which returns from
  // the test. The checks above are EXPECTs, so a failure there still reaches this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!haveComma)
    GTEST_SKIP() << "no comma locale installed; formatting checked in the C locale only";
}

TEST(CParamValueToText, SettersFireOnRealChangesOnly)
{
  CParamValueToText converter("%.2f", false, "{value}");
  CValueTextEventCount changes(converter.GetChangeEvent());

  // The same settings again, including -1 for the digits of a new converter, must not notify.
  converter.SetTemplate("{value}");
  converter.SetFormat("%.2f");
  converter.SetUsePrefix(false);
  converter.SetSignificantDigits(-1);
  EXPECT_EQ(changes.count, 0);

  converter.SetTemplate("{value} Hz");
  converter.SetFormat("%.1f");
  converter.SetUsePrefix(true);
  converter.SetSignificantDigits(2);
  EXPECT_EQ(changes.count, 4);
  // All four settings act together: 1234 rounds to 1200, scales to 1.2 with k, and the prefix
  // stays inside {value}, ahead of " Hz".
  EXPECT_EQ(ValueText(converter, 1234.f), "1.2k Hz");
}

TEST(CParamValueToText, CloneKeepsSettingsButNotListeners)
{
  CParamValueToText converter("%g", true, "[{value}]");
  converter.SetSignificantDigits(2);
  CValueTextEventCount changes(converter.GetChangeEvent());

  // The clone belongs to the caller and is deleted at the end of the test.
  IParamValueToText* clone = converter.Clone();
  EXPECT_EQ(ValueText(*clone, 1234.f), "[1.2k]");

  auto& copy = dynamic_cast<CParamValueToText&>(*clone);
  // Changing the clone shows both separations at once: a shared listener list would raise the
  // count, and a shared template would alter the original's text.
  copy.SetTemplate("{value}");
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(ValueText(converter, 1234.f), "[1.2k]");
  delete clone;
}
