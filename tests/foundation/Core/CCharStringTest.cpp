/*
 * Pins down the edge cases of the string class and its hash and equality functors: empty strings,
 * buffer ownership, edits, searches, matching, number conversion and formatting. Many checks rest
 * on GetCount() including the terminating null and being 0 without a buffer, while GetLength()
 * counts the characters alone. CCharStringTestAccess passes a claimed length straight to the
 * byte-level methods, so the length limit can be tested with short texts.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharEquals.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"

using Tessel::Core::CCharString;

namespace Tessel::Core {

// Reaches Insert, Assign, Attach and Format with the length of a text that
// would need gigabytes.
struct CCharStringTestAccess
{
  static void InsertBytes(CCharString& s, const char* text, size_t n, int pos) { s.InsertBytes(text, n, pos); }
  static void AssignBytes(CCharString& s, const char* text, size_t n) { s.AssignBytes(text, n, true); }
  static void AttachBytes(CCharString& s, char* text, size_t n) { s.AttachBytes(text, n); }
  static int ReplaceBytes(CCharString& s, const char* pattern, const char* replacement, size_t n)
  {
    return s.ReplaceBytes(pattern, replacement, n);
  }
  static bool FormattedLengthFits(int needed, int error) { return CCharString::FormattedLengthFits(needed, error); }
};

} // namespace Tessel::Core

TEST(CCharString, EmptyConventions)
{
  CCharString fromNull(static_cast<const char*>(nullptr));
  CCharString fromEmpty("");
  EXPECT_EQ(fromNull.GetCount(), 0);
  EXPECT_EQ(fromNull.GetData(), nullptr);
  // An empty text still gets a buffer for its terminator, whereas null gets none. Callers see the
  // difference only in GetCount() and GetData(), as GetString() returns "" for both.
  EXPECT_EQ(fromEmpty.GetCount(), 1);
  for (const CCharString* s : {&fromNull, &fromEmpty})
  {
    ASSERT_NE(s->GetString(), nullptr);
    EXPECT_STREQ(s->GetString(), "");
    EXPECT_EQ(s->GetLength(), 0);
    EXPECT_TRUE(*s == static_cast<const char*>(nullptr));
  }
  EXPECT_TRUE(fromNull == fromEmpty);

  CCharString copy(fromNull);
  // Copying does not reproduce the missing buffer: the copy holds a terminator of its own.
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.GetCapacity(), 4);
}

TEST(CCharString, OwnershipTransfer)
{
  char* raw = new char[4];
  std::strcpy(raw, "abc");
  // The string takes over the array itself, so the pointer stays the same, and three characters
  // plus the terminator give a count and capacity of 4.
  CCharString s(raw, true);
  EXPECT_EQ(s.GetData(), raw);
  EXPECT_EQ(s.GetCount(), 4);
  EXPECT_EQ(s.GetCapacity(), 4);

  // Detach hands the array back to the caller and leaves the string without a buffer, so the array
  // has one owner at a time.
  char* detached = s.Detach();
  EXPECT_EQ(detached, raw);
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.GetData(), nullptr);

  s.Attach(detached);
  EXPECT_EQ(s, "abc");
  s.Attach(nullptr);
  EXPECT_EQ(s.GetCapacity(), 0);

  // Even without a buffer Duplicate returns a new array, which the caller releases with delete[].
  char* dup = s.Duplicate();
  EXPECT_STREQ(dup, "");
  delete[] dup;
}

TEST(CCharString, AssignmentAndSubStrings)
{
  const CCharString abc("abc");
  CCharString s;
  // The requested 100 is cut to the 3 characters available.
  s.AssignLeft(abc, 100, true);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.GetCount(), 4);
  // Taking no characters leaves no buffer at all, unlike constructing from "".
  s.AssignLeft(abc, 0, false);
  EXPECT_EQ(s.GetData(), nullptr);

  s.AssignSubString(abc, 1, 100, true);
  EXPECT_EQ(s, "bc");
  EXPECT_EQ(s.GetCount(), 3);
  s.AssignSubString(abc, 3, 5, true);
  EXPECT_EQ(s, "");
  EXPECT_EQ(s.GetData(), nullptr);
  s = "xyz";
  // The second number is the last position, not a length: from 2 to 1 is a reversed range and
  // gives nothing, where a length of 1 would give "c".
  s.AssignSubString(abc, 2, 1, false);
  EXPECT_EQ(s.GetCount(), 0);

  s = static_cast<const char*>(nullptr);
  EXPECT_EQ(s.GetData(), nullptr);
}

TEST(CCharString, SourcesInsideOwnBufferAreSafe)
{
  CCharString s("hello world, a long enough text to shrink");
  s = s.GetString() + 13; // shrinking assignment from our own tail
  EXPECT_EQ(s, "a long enough text to shrink");

  s = "abc";
  s.Append(s.GetString());
  s.Append(s.GetString()); // growth reallocates while reading our own text
  EXPECT_EQ(s, "abcabcabcabc");

  s.AppendString(s);
  EXPECT_EQ(s, "abcabcabcabcabcabcabcabc");

  CCharString t("xy");
  // Gives "x" + "xy" + "y". Making room shifts the tail of the very text being inserted, so the
  // source must not be read from the shifted buffer.
  t.Insert(t.GetString(), 1);
  EXPECT_EQ(t, "xxyy");

  // Through a reference, as aliasing code reaches it (Clang warns on "t = t").
  const CCharString& same = t;
  t = same;
  EXPECT_EQ(t, "xxyy");
  // Positions 1 to 2, both included, of "xxyy" are "xy".
  t.AssignSubString(t, 1, 2, true);
  EXPECT_EQ(t, "xy");
}

TEST(CCharString, AppendingAndEditing)
{
  CCharString s;
  // Appending nothing does not create a buffer.
  s.Append(nullptr);
  s.Append("");
  EXPECT_EQ(s.GetCount(), 0);
  s.Append("ab");
  const char bytes[] = {'c', 0, 'd'};
  s.AppendBuffer(bytes, 3);
  EXPECT_EQ(s.GetLength(), 5);
  // Compares 6 bytes including the terminator, because a string comparison would stop at the null
  // inside the text.
  EXPECT_EQ(std::memcmp(s.GetData(), "abc\0d", 6), 0);

  s = "abc";
  s.Insert("X", 3);
  EXPECT_EQ(s, "abcX");
  // Position 3 was the end of "abc" and so appended; 5 lies past the end of "abcX" and the
  // insertion is ignored.
  s.Insert("Y", 5);
  EXPECT_EQ(s, "abcX");
  s.Insert("Y", 0);
  EXPECT_EQ(s, "YabcX");

  s = "abc";
  s.Truncate(5, true);
  EXPECT_EQ(s, "abc");
  // A negative length counts as 0. The terminator stays, so the count is 1.
  s.Truncate(-3, true);
  EXPECT_EQ(s, "");
  EXPECT_EQ(s.GetCount(), 1);

  s = "MiXeD 123 ÄÖ";
  s.MakeLower();
  // Only the ASCII letters change; the bytes of Ä and Ö are left as they are.
  EXPECT_EQ(s, "mixed 123 ÄÖ");
}

TEST(CCharString, Replace)
{
  struct Case { const char* text; const char* pattern; const char* replacement; int count; const char* result; };
  // Matches are taken from the left without overlapping, so "aaa" holds one "aa" and keeps its
  // last "a". An empty or null pattern matches nothing.
  const Case cases[] = {
    {"aaaa", "aa", "b", 2, "bb"},
    {"aaa", "aa", "b", 1, "ba"},
    {"a.b.c", ".", "::", 2, "a::b::c"},
    {"abc", "x", "y", 0, "abc"},
    {"abc", "", "y", 0, "abc"},
    {"abc", nullptr, "y", 0, "abc"},
  };
  for (const Case& c : cases)
  {
    CCharString s(c.text);
    EXPECT_EQ(s.Replace(c.pattern, c.replacement), c.count) << c.text;
    EXPECT_EQ(s, c.result);
    EXPECT_EQ(s.GetCount(), static_cast<int>(std::strlen(c.result)) + 1);
  }
  CCharString xx("xx");
  EXPECT_EQ(xx.Replace("x", ""), 2);
  // When nothing is left the buffer is dropped, so the count is 0 and not 1.
  EXPECT_EQ(xx.GetData(), nullptr);
  EXPECT_EQ(xx.GetCount(), 0);
}

TEST(CCharString, ReplaceRefusesAResultLongerThanAnIntHolds)
{
  // 70000 x 40000 characters: the length would wrap around in an int.
  const std::string text(70000, 'a');
  const std::string replacement(40000, 'b');
  CCharString s(text.c_str());
  // The result would have 2,800,000,000 characters, above the 2,147,483,647 an int holds. The
  // return value of 0 reports that nothing was replaced.
  EXPECT_EQ(s.Replace("a", replacement.c_str()), 0);
  EXPECT_EQ(s.GetLength(), 70000);
  EXPECT_EQ(s, text.c_str());
}

// Lengths that would need gigabytes of text: the edits are refused before
// anything is read, so a short source stands for the long one.
TEST(CCharString, EditsRefuseAResultLongerThanAnIntHolds)
{
  using Tessel::Core::CCharStringTestAccess;
  const char shortText[] = "xyz";
  // The count must fit an int with the terminator, so the longest text is INT_MAX - 1. Adding
  // INT_MAX - 3 to "abc" is one too many, as is replacing "b" by INT_MAX - 2 characters. The 4 GB
  // length would read as 0 in an int, and SIZE_MAX plus 3 would wrap to 2, so lengths must be
  // checked before they are narrowed or added.
  const struct
  {
    const char* name;
    std::function<void(CCharString&)> edit;
  } cases[] = {
    {"append to INT_MAX", [&](CCharString& s) { s.AppendBuffer(shortText, INT_MAX - 3); }},
    {"append INT_MAX", [&](CCharString& s) { s.AppendBuffer(shortText, INT_MAX, true); }},
    {"append from the own buffer", [](CCharString& s) { s.AppendBuffer(s.GetString(), INT_MAX - 1); }},
    {"insert to INT_MAX", [&](CCharString& s) { CCharStringTestAccess::InsertBytes(s, shortText, INT_MAX - 3, 1); }},
    {"insert 4 GB", [&](CCharString& s) { CCharStringTestAccess::InsertBytes(s, shortText, 1ull << 32, 0); }},
    {"insert SIZE_MAX", [&](CCharString& s) { CCharStringTestAccess::InsertBytes(s, shortText, SIZE_MAX, 3); }},
    {"reserve INT_MAX", [](CCharString& s) { s.Reserve(INT_MAX, false); }},
    {"assign INT_MAX", [&](CCharString& s) { CCharStringTestAccess::AssignBytes(s, shortText, INT_MAX); }},
    {"assign 4 GB", [&](CCharString& s) { CCharStringTestAccess::AssignBytes(s, shortText, 1ull << 32); }},
    // The refused buffer is freed all the same: the leak check would see it.
    {"attach INT_MAX", [](CCharString& s) { CCharStringTestAccess::AttachBytes(s, new char[4]{"xyz"}, INT_MAX); }},
    {"attach SIZE_MAX", [](CCharString& s) { CCharStringTestAccess::AttachBytes(s, new char[4]{"xyz"}, SIZE_MAX); }},
    // 4 GB + 1 would read as one character in an int.
    {"replace by 4 GB + 1", [&](CCharString& s) { CCharStringTestAccess::ReplaceBytes(s, "b", shortText, (1ull << 32) + 1); }},
    {"replace to INT_MAX", [&](CCharString& s) { CCharStringTestAccess::ReplaceBytes(s, "b", shortText, INT_MAX - 2); }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    CCharString s("abc");
    c.edit(s);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.GetCount(), 4);
  }
  // One character short of the limit is inserted.
  CCharString s("abc");
  CCharStringTestAccess::InsertBytes(s, shortText, 2, 1);
  EXPECT_EQ(s, "axybc");

  // As the constructors do: a refused text leaves a new string empty.
  CCharString fresh;
  CCharStringTestAccess::AssignBytes(fresh, shortText, 1ull << 31);
  EXPECT_EQ(fresh.GetCount(), 0);
  EXPECT_EQ(fresh.GetData(), nullptr);

  // Format refuses what vsnprintf counts beyond the limit or reports as
  // overflowing; other failures are left to its own handling.
  EXPECT_TRUE(CCharStringTestAccess::FormattedLengthFits(INT_MAX - 1, 0));
  // INT_MAX characters would leave no room for the terminator in the count.
  EXPECT_FALSE(CCharStringTestAccess::FormattedLengthFits(INT_MAX, 0));
  EXPECT_FALSE(CCharStringTestAccess::FormattedLengthFits(-1, EOVERFLOW));
  EXPECT_TRUE(CCharStringTestAccess::FormattedLengthFits(-1, EILSEQ));
}

TEST(CCharString, Searching)
{
  const CCharString s("abcabc");
  // The position just after the last character is valid and points to the terminator; 7 is beyond
  // it.
  EXPECT_EQ(*s.GetCharPointer(6), 0);
  EXPECT_EQ(s.GetCharPointer(7), nullptr);
  EXPECT_EQ(s.GetCharPointer(-1), nullptr);

  EXPECT_EQ(s.FindChar('b', 0), 1);
  EXPECT_EQ(s.FindChar('b', 2), 4);
  // The terminator can be searched for like a character, and is found at index 6.
  EXPECT_EQ(s.FindChar('\0', 0), 6);
  EXPECT_EQ(s.FindChar('a', 7), -1);
  // The member searches backwards from the given index: 'a' from 2 is found at 0. A negative index
  // starts at the end.
  EXPECT_EQ(s.ReverseFindChar('a', -5), 3);
  EXPECT_EQ(s.ReverseFindChar('a', 2), 0);
  EXPECT_EQ(s.ReverseFindChar('b', 0), -1);
  // In the static form 0 does not confine the search to the first character: it finds the last 'b'
  // at 4, where the member above returns -1. The two are not interchangeable.
  EXPECT_EQ(CCharString::ReverseFindCharIn("abcabc", 'b', 0), 4);
  EXPECT_EQ(CCharString::FindCharIn("abc", 'c', 4), -1);

  EXPECT_EQ(s.FindSubString("ca", 0), 2);
  EXPECT_EQ(s.FindSubString("ab", 1), 3);
  EXPECT_EQ(s.FindSubString("ab", 6), -1);
  EXPECT_EQ(s.FindSubString("zz", 0), -1);

  // Occurrences do not overlap: they are counted at 0 and 2, not at 1.
  EXPECT_EQ(CCharString("aaaa").CountOccurrences("aa"), 2);
  EXPECT_EQ(s.CountOccurrences(""), 0);
  EXPECT_EQ(s.CountOccurrences(nullptr), 0);

  // Starting at the terminator gives -1, not an empty span of 0.
  EXPECT_EQ(CCharString::SpanExcluding("abc", "c", 3), -1);
  EXPECT_EQ(CCharString::SpanExcluding("abc", "c", 0), 2);
  EXPECT_TRUE(CCharString::HasWildcard("a*"));
  EXPECT_FALSE(CCharString::HasWildcard(nullptr));
}

TEST(CCharString, Ordering)
{
  EXPECT_TRUE(CCharString("abc") < CCharString("abd"));
  EXPECT_FALSE(CCharString("abd") < CCharString("abc"));
  EXPECT_TRUE(CCharString("") < CCharString("a"));
  EXPECT_TRUE(CCharString("a") != "b");
}

TEST(CCharString, WildcardMatching)
{
  struct Case { const char* text; const char* pattern; bool caseSensitive; char terminator; bool match; };
  // A terminator of ';' ends the text early, so "ab;cd" is matched as "ab". "aaab" against "*aab"
  // needs a retry: from 0 the "aa" fits but the next character is not 'b', so the star must take
  // one 'a'. "[" and "{" differ by the same bit as upper and lower case letters, which must not
  // make them equal.
  const Case cases[] = {
    {"Hello", "h*O", false, 0, true},
    {"Hello", "h*O", true, 0, false},
    {"", "*", true, 0, true},
    {"anything", "*", true, 0, true},
    {"ab;cd", "ab", true, ';', true},
    {"abc", "ab", true, 0, false},
    {"ab", "abc", true, 0, false},
    {"aXbXc", "a*b*c", true, 0, true},
    {"aXbXcX", "a*b*c", true, 0, false},
    {"mississippi", "m*iss*ppi", true, 0, true},
    {"mississippi", "m*is*sip*i", true, 0, true},
    {"aaab", "*aab", true, 0, true},
    {"abcbd", "a*bd", true, 0, true},
    {"abc", "a**c", true, 0, true},
    {"", "a*", true, 0, false},
    {"dsp.input12", "dsp.input*", true, 0, true},
    {"DEFAULT.XML", "*.xml", false, 0, true},
    {"[", "{", false, 0, false}, // only A-Z fold
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCharString::MatchWildcard(c.text, c.pattern, c.caseSensitive, c.terminator), c.match)
      << "'" << c.text << "' vs '" << c.pattern << "'";
}

TEST(CCharString, NumbersIgnoreProcessLocale)
{
  // Hosts may run with a decimal-comma locale; stored numbers must not follow it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  // Under this locale plain printf would write "2,50", and strtod would read "1.25" as 1.
  const bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;

  CCharString s;
  s.Reserve(50, true);
  s.Format("%.2f", 2.5);
  EXPECT_EQ(s, "2.50");
  double d = 0;
  EXPECT_TRUE(CCharString("1.25").ToDouble(d));
  EXPECT_DOUBLE_EQ(d, 1.25);

  // The locale belongs to the whole process, so it is restored before the skip below leaves the
  // function.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!haveComma)
    GTEST_SKIP() << "no comma locale installed; formatting checked in the C locale only";
}

TEST(CCharString, NumberParsing)
{
  int i = 0;
  // The return value is the number of characters read; parsing stops at the first one that is no
  // digit of the base.
  EXPECT_EQ(CCharString::ParseInt("12x", i, 10), 2);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(CCharString::ParseInt("ff", i, 16), 2);
  EXPECT_EQ(i, 255);
  EXPECT_EQ(CCharString::ParseInt("99999999999", i, 10), 11);
  // A value out of range is clamped to the largest int, yet all 11 digits count as read.
  EXPECT_EQ(i, 2147483647);
  i = 7;
  EXPECT_EQ(CCharString::ParseInt(nullptr, i, 10), 0);
  EXPECT_EQ(i, 7);
  // These bases are neither 0 nor within 2 to 36. The call reads nothing and leaves i at 7.
  for (int base : {-1, 1, 37, 100})
  {
    SCOPED_TRACE(base);
    EXPECT_EQ(CCharString::ParseInt("12", i, base), 0);
    EXPECT_EQ(i, 7);
  }
  // Base 0 takes the base from the prefix, so "0x" selects 16 and counts among the 4 characters
  // read.
  EXPECT_EQ(CCharString::ParseInt("0x1F", i, 0), 4);
  EXPECT_EQ(i, 31);
  EXPECT_EQ(CCharString::ParseInt("zz", i, 36), 2);
  // 'z' is digit 35, so the value is 35 * 36 + 35.
  EXPECT_EQ(i, 1295);

  double d = 3;
  EXPECT_EQ(CCharString::ParseDouble(nullptr, d), 0);
  EXPECT_EQ(d, 3);
  // Reads the six characters of "-1.5e2" and stops at the unit.
  EXPECT_EQ(CCharString::ParseDouble("-1.5e2dB", d), 6);
  EXPECT_EQ(d, -150);
  EXPECT_FALSE(CCharString("dB").ToDouble(d));
}

TEST(CCharString, FormatGrowsAndReserveKeepsText)
{
  CCharString s("keep");
  s.Reserve(50, false);
  // Room for 50 characters plus the terminator.
  EXPECT_GE(s.GetCapacity(), 51);
  EXPECT_EQ(s, "keep");

  CCharString e;
  e.Reserve(10, true);
  // Reserving gives the string a buffer with a terminator, so the count rises from 0 to 1.
  EXPECT_EQ(e.GetCount(), 1);

  // The result of 1000 + 2 characters exceeds the 50 reserved above, so Format has to grow the
  // buffer.
  const std::string longText(1000, 'z');
  s.Format("%s-%d", longText.c_str(), 7);
  EXPECT_EQ(s.GetLength(), 1002);
  EXPECT_EQ(std::string(s.GetString()), longText + "-7");

  s = "self";
  // The argument points into the string being formatted, so it must be read before the old text is
  // overwritten or freed.
  s.Format("<%s>", s.GetString());
  EXPECT_EQ(s, "<self>");
}

TEST(CCharString, HashAndEqualityFunctors)
{
  using Tessel::CoreUtilities::CCharStringHash;
  CCharStringHash hash;
  EXPECT_EQ(hash(CCharString("")), 0u);
  // Consistent with multiplying the hash by 5 before adding each character: 5 * 97 + 98 = 583.
  EXPECT_EQ(hash(CCharString("ab")), 5u * 'a' + 'b');
  // Characters above 127 count as negative bytes.
  EXPECT_EQ(hash(CCharString("\xff")), 0xffffffffu);
  EXPECT_TRUE(Tessel::CoreUtilities::CCharStringEquals()(CCharString("x"), CCharString("x")));
  EXPECT_TRUE(Tessel::CoreUtilities::CCharEquals()("x", "x"));
  EXPECT_FALSE(Tessel::CoreUtilities::CCharEquals()("x", "y"));
}
