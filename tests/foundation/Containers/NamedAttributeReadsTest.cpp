/*
 * Checks how path, color, integer, float and equality reads of a named attribute treat absent,
 * empty, malformed and out-of-range text. The table tests build a fresh set for each row through
 * With, read "v" back and compare the result with the row's. A null value in a row means the
 * attribute is absent, which is kept apart from an empty one. The locale test alone changes
 * process-wide state, and restores it before its checks.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

using namespace Tessel::Containers;
using Tessel::Core::CRGBColor;

namespace {

// A set holding one attribute "v", or none when value is null.
CNamedAttributes With(const char* value)
{
  CNamedAttributes attributes;
  // SetValue would store a null as empty text, so the call is skipped to leave the name absent.
  if (value != nullptr)
    attributes.SetValue("v", value);
  return attributes;
}

// Backslashes become slashes and runs of slashes shrink to one, but ".." is kept. An empty or null
// base adds no leading slash.
TEST(NamedAttributeReads, Paths)
{
  struct Case
  {
    const char* base;
    const char* value;
    const char* path;
  };
  const Case cases[] = {
    {"/skins/a", "img\\knob.png", "/skins/a/img/knob.png"},
    {"/skins/a/", "/x.png", "/skins/a/x.png"},
    {"/skins/a", "../b//c.png", "/skins/a/../b/c.png"},
    {"", "x.png", "x.png"},
    {nullptr, "x.png", "x.png"},
    {"/skins", "", "/skins/"},
    {"", "", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.base ? c.base : "(null)") + " + " + c.value);
    // The set is a temporary gone after this statement, so the path has to be an array of its own,
    // which the caller frees.
    const std::unique_ptr<char[]> path(GetPathAttribute(With(c.value), "v", c.base));
    ASSERT_NE(nullptr, path) << "a present attribute gives a path";
    EXPECT_STREQ(c.path, path.get());
  }
  EXPECT_EQ(nullptr, GetPathAttribute(With(nullptr), "v", "/skins"));
}

TEST(NamedAttributeReads, Colors)
{
  // Differs from black, so a row shows whether the fallback or a parsed zero came back.
  const CRGBColor fallback{1, 2, 3};
  struct Case
  {
    const char* value;
    CRGBColor color;
  };
  // Short forms are not widened: "#F80" is 0x000F80, hence 0, 15, 128. Text with a '#' but no
  // digits gives black, not the fallback.
  const Case cases[] = {
    {"#FF8000", {255, 128, 0}},
    {"#ff8000", {255, 128, 0}},
    {"#F80", {0, 15, 128}},
    {"#", {0, 0, 0}},
    {"#zz", {0, 0, 0}},
    {"x#102030", {0, 0, 0}},      // read from the second character, wherever the '#' is
    {"#0x102030", {16, 32, 48}},  // strtoul's prefix
    {"#1A2B3C4D", {43, 60, 77}},  // the low 24 bits
    {"orange", fallback},
    {"", fallback},
    {nullptr, fallback},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    const CRGBColor color = GetColorAttribute(With(c.value), "v", fallback);
    EXPECT_EQ(c.color.red, color.red);
    EXPECT_EQ(c.color.green, color.green);
    EXPECT_EQ(c.color.blue, color.blue);
  }
}

TEST(NamedAttributeReads, Integers)
{
  struct Case
  {
    const char* value;
    int result;
  };
  // Parsing is decimal and stops at the first foreign character, so "0x10" gives 0; without any
  // digit the fallback returns. Values beyond int clamp to its limits.
  const Case cases[] = {
    {"42", 42},
    {"-7", -7},
    {" +5", 5},
    {"12px", 12},
    {"0x10", 0},
    {"abc", 99},
    {"", 99},
    {"-", 99},
    {nullptr, 99},
    {"2147483647", 2147483647},
    {"2147483648", 2147483647},
    {"99999999999999999999", 2147483647},
    {"-2147483649", -2147483647 - 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    EXPECT_EQ(c.result, GetIntAttribute(With(c.value), "v", 99));
  }
}

TEST(NamedAttributeReads, Floats)
{
  const float inf = std::numeric_limits<float>::infinity();
  struct Case
  {
    const char* value;
    float result;
  };
  const Case cases[] = {
    {"0.25", 0.25f}, {"1,5", 1.0f}, {"-3e2", -300.0f}, {"x", 7.5f}, {"", 7.5f},
    {nullptr, 7.5f}, {"1e300", inf}, {"-1e300", -inf}, {"1e-300", 0.0f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    EXPECT_EQ(c.result, GetFloatAttribute(With(c.value), "v", 7.5f));
  }
}

TEST(NamedAttributeReads, NumbersIgnoreTheProcessLocale)
{
  // Copied, since a later setlocale call may overwrite the returned text.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no comma-decimal locale installed";
  // A read following the German locale would give 0 here and 2.5 for "2,5".
  const float half = GetFloatAttribute(With("0.5"), "v", 0.0f);
  const float comma = GetFloatAttribute(With("2,5"), "v", 0.0f);
  const int number = GetIntAttribute(With("1.234"), "v", 0);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(0.5f, half);
  EXPECT_EQ(2.0f, comma);
  EXPECT_EQ(1, number);
}

TEST(NamedAttributeReads, Equality)
{
  struct Case
  {
    const char* value;
    const char* text;
    bool equal;
  };
  // An absent attribute equals nothing, not even empty text.
  const Case cases[] = {
    {"true", "true", true}, {"True", "true", false}, {"", "", true},
    {nullptr, "", false},   {nullptr, "x", false},   {"true", nullptr, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.value ? c.value : "(absent)") + " vs " + (c.text ? c.text : "(null)"));
    EXPECT_EQ(c.equal, IsAttributeEqual(With(c.value), "v", c.text));
  }
}

} // namespace
