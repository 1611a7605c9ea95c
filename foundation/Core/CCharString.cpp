/*
 * Edits a zero-terminated text whose count is its length plus one for the zero, or 0 once cleared.
 * Calls that take a C string measure it in size_t and pass FitsMaxLength before narrowing to int;
 * a refused edit is logged and leaves the string as it was. Assignments then end in SetText and
 * appends in AppendBuffer, while Replace builds a new buffer and adopts it. A source inside the
 * string's own buffer is copied before that buffer is resized. The functions from MatchWildcard on
 * search and parse bare texts.
 */
#include "foundation/Core/CCharString.h"

// strnlen and memrchr.
#include <string.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/Core/CCLocaleScope.h"

namespace Tessel::Core {

// Used where a caller passes null for a replacement or a comparison, so that strlen and strcmp get
// a terminated text.
const char CCharString::s_empty[1] = {0};

namespace {

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// The longest text a string holds: its count, the length + 1, is an int.
constexpr long long kMaxLength = INT_MAX - 1;

// strlen's count in 64 bits, capped far beyond any length that fits, so that
// adding a string's length to it cannot wrap around.
long long LongLength(size_t n)
{
  return n > static_cast<size_t>(LLONG_MAX / 2) ? LLONG_MAX / 2 : static_cast<long long>(n);
}

// False, logged, when an edit would make the string longer than it can be;
// computed in 64 bits by the callers, where an int would wrap around.
bool FitsMaxLength(long long length, const char* edit)
{
  if (length <= kMaxLength)
    return true;
  std::fprintf(stderr, "Character string: %s would make it %lld characters long; unchanged\n", edit, length);
  return false;
}

} // namespace

CCharString::CCharString(const char* text)
{
  if (text != nullptr)
    AssignBytes(text, std::strlen(text), true);
}

CCharString::CCharString(const CCharString& other) : CCharVector()
{
  // No length check is needed: a text that another string holds already fits.
  SetText(other.GetString(), other.GetLength(), true);
}

// With takeOwnership the text must come from new char[], because it is released with delete[];
// otherwise it is copied and stays the caller's.
CCharString::CCharString(char* text, bool takeOwnership)
{
  if (takeOwnership)
    Attach(text);
  else if (text != nullptr)
    AssignBytes(text, std::strlen(text), true);
}

void CCharString::Attach(char* text) { AttachBytes(text, text != nullptr ? std::strlen(text) : 0); }

void CCharString::AttachBytes(char* text, size_t n)
{
  if (text != nullptr && !FitsMaxLength(LongLength(n), "attaching"))
  {
    // Ownership was handed over either way.
    delete[] text;
    return;
  }
  // The size counts the zero: "abc" is adopted with size 4. A null text gives size 0, an empty
  // string without a buffer.
  const int size = text != nullptr ? static_cast<int>(n) + 1 : 0;
  AdoptBuffer(text, size);
  m_count = size;
}

// The caller now owns the array and must delete[] it. The string is left empty and usable; a
// second Detach in a row returns null.
char* CCharString::Detach()
{
  char* data = m_data;
  m_data = nullptr;
  m_count = m_capacity = 0;
  return data;
}

// Returns a new array that the caller must delete[]. It is never null: a string with count 0
// yields a single zero byte.
char* CCharString::Duplicate() const
{
  const int size = m_count > 0 ? m_count : 1;
  char* copy = new char[size];
  if (m_count > 0)
    std::memcpy(copy, m_data, static_cast<size_t>(m_count));
  else
    copy[0] = 0;
  return copy;
}

bool CCharString::IsInBuffer(const void* p) const
{
  const char* c = static_cast<const char*>(p);
  // The capacity is the bound, not the count, so a pointer into the spare bytes behind the text is
  // recognised too.
  return m_data != nullptr && c >= m_data && c < m_data + m_capacity;
}

// Expects n from 0 to kMaxLength and n readable bytes at text; callers do the clamping and the
// limit check.
void CCharString::SetText(const char* text, int n, bool release)
{
  if (IsInBuffer(text))
  {
    // The text lives in our own buffer, which the resize may free.
    const CCharString copy(text);
    // Recurses only once, since the copy has its own buffer. When "hello world" is cut to its own
    // left 5, the whole text is copied first and then 5 characters are taken.
    SetText(copy.GetString(), n, release);
    return;
  }
  ResizeDiscarding(n + 1, release);
  if (n > 0)
    std::memcpy(m_data, text, static_cast<size_t>(n));
  m_data[n] = 0;
}

CCharString& CCharString::operator=(const char* text)
{
  Assign(text, true);
  return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
  AssignString(other, true);
  return *this;
}

// A null text empties the string and passes release as true whatever the caller asked for.
void CCharString::Assign(const char* text, bool release)
{
  if (text == nullptr)
    ResizeKeeping(0, true);
  else
    AssignBytes(text, std::strlen(text), release);
}

void CCharString::AssignBytes(const char* text, size_t n, bool release)
{
  if (FitsMaxLength(LongLength(n), "assigning"))
    SetText(text, static_cast<int>(n), release);
}

void CCharString::AssignString(const CCharString& other, bool release)
{
  SetText(other.GetString(), other.GetLength(), release);
}

void CCharString::AssignLeft(const CCharString& source, int n, bool release)
{
  if (n > source.GetLength())
    n = source.GetLength();
  if (n <= 0)
    ResizeKeeping(0, true);
  else
    SetText(source.GetString(), n, release);
}

// Both ends are inclusive: 1 to 3 of "hello" gives "ell". A negative start becomes 0 and an end
// past the text becomes its last character.
void CCharString::AssignSubString(const CCharString& source, int start, int end, bool release)
{
  const int length = source.GetLength();
  if (start < 0)
    start = 0;
  if (start >= length)
  {
    ResizeKeeping(0, true);
    return;
  }
  if (end > length - 1)
    end = length - 1;
  // Reached for a reversed range, also when end is negative: 0 to -1 empties the string.
  if (end < start)
  {
    ResizeKeeping(0, release);
    return;
  }
  SetText(source.GetString() + start, end - start + 1, release);
}

void CCharString::GetSubString(int start, int end, CCharString& out) const
{
  out.AssignSubString(*this, start, end, true);
}

void CCharString::Clear(bool release) { ResizeKeeping(0, release); }

void CCharString::Append(const char* text, bool release)
{
  if (text == nullptr || *text == 0)
    return;
  const size_t n = std::strlen(text);
  if (FitsMaxLength(GetLength() + LongLength(n), "appending"))
    AppendBuffer(text, static_cast<int>(n), release);
}

void CCharString::AppendBuffer(const void* bytes, int n, bool release)
{
  if (n < 0)
    return;
  const int length = GetLength();
  // Before anything is read: a refused n need not be readable.
  if (!FitsMaxLength(static_cast<long long>(length) + n, "appending"))
    return;
  if (IsInBuffer(bytes))
  {
    // Growing may free the source: copy it first.
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(n)]);
    std::memcpy(copy.get(), bytes, static_cast<size_t>(n));
    ResizeKeeping(length + n + 1, release);
    std::memcpy(m_data + length, copy.get(), static_cast<size_t>(n));
  }
  else
  {
    ResizeKeeping(length + n + 1, release);
    if (n > 0)
      std::memcpy(m_data + length, bytes, static_cast<size_t>(n));
  }
  m_data[length + n] = 0;
}

void CCharString::AppendString(const CCharString& other, bool release)
{
  AppendBuffer(other.GetString(), other.GetLength(), release);
}

void CCharString::Insert(const char* text, int pos)
{
  if (text != nullptr)
    InsertBytes(text, std::strlen(text), pos);
}

// A position equal to the length appends; one outside 0 to the length is ignored.
void CCharString::InsertBytes(const char* text, size_t n, int pos)
{
  const int length = GetLength();
  if (pos < 0 || pos > length || n == 0)
    return;
  if (!FitsMaxLength(length + LongLength(n), "inserting"))
    return;
  const int count = static_cast<int>(n);
  // Copy both the tail and the text: either may live in the buffer we resize.
  CCharString inserted;
  inserted.SetText(text, count, true);
  CCharString tail(GetString() + pos);
  // For "cd" inserted at 2 into "abef", the count becomes 4 + 2 + 1 = 7, "cd" goes to offset 2,
  // and the tail "ef" with its zero, 3 bytes, goes to offset 4.
  ResizeKeeping(length + count + 1, false);
  std::memcpy(m_data + pos, inserted.GetString(), n);
  std::memcpy(m_data + pos + count, tail.GetString(), static_cast<size_t>(length - pos) + 1);
}

// Returns the number of replacements, which is 0 when the result would be too long. A null
// replacement deletes the matches.
int CCharString::Replace(const char* pattern, const char* replacement)
{
  if (pattern == nullptr || *pattern == 0)
    return 0;
  if (replacement == nullptr)
    replacement = s_empty;
  return ReplaceBytes(pattern, replacement, std::strlen(replacement));
}

// Counts the matches first, so that one allocation of the exact size is enough. Doubling each "-"
// in "a-b-c" gives 5 + (2 - 1) * 2 = 7 characters.
int CCharString::ReplaceBytes(const char* pattern, const char* replacement, size_t n)
{
  const int occurrences = CountOccurrences(pattern);
  if (occurrences == 0)
    return 0;
  // A pattern that matched is no longer than the string: an int holds it.
  const int patternLength = Length(pattern);
  if (!FitsMaxLength(LongLength(n), "replacing"))
    return 0;
  const int replacementLength = static_cast<int>(n);
  // In 64 bits: a long replacement times many occurrences outgrows an int.
  const long long grownLength =
    GetLength() + static_cast<long long>(replacementLength - patternLength) * occurrences;
  if (!FitsMaxLength(grownLength, "replacing"))
    return 0;
  const int newLength = static_cast<int>(grownLength);
  if (newLength == 0)
  {
    ResizeKeeping(0, true);
    return occurrences;
  }
  char* buffer = new char[static_cast<size_t>(newLength) + 1];
  char* out = buffer;
  const char* text = GetString();
  // Steps over whole matches exactly as CountOccurrences does; a different step would write more
  // or fewer bytes than were allocated. The old buffer stays alive until AdoptBuffer, so pattern
  // and replacement may point into it.
  for (const char* match = std::strstr(text, pattern); match != nullptr; match = std::strstr(text, pattern))
  {
    std::memcpy(out, text, static_cast<size_t>(match - text));
    out += match - text;
    std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
    out += replacementLength;
    text = match + patternLength;
  }
  // Copies what follows the last match, including the zero.
  std::strcpy(out, text);
  AdoptBuffer(buffer, newLength + 1);
  m_count = newLength + 1;
  return occurrences;
}

// Only ever shortens: a length at or beyond the current one changes nothing, which also keeps an
// empty string's buffer from being touched.
void CCharString::Truncate(int length, bool release)
{
  if (length < 0)
    length = 0;
  if (length < GetLength())
  {
    m_data[length] = 0;
    ResizeKeeping(length + 1, release);
  }
}

// Changes A to Z only, so the bytes of multi-byte characters stay as they are.
void CCharString::MakeLower()
{
  for (int i = 0; i < GetLength(); ++i)
    m_data[i] = ToLowerAscii(m_data[i]);
}

void CCharString::Reserve(int length, bool release)
{
  if (!FitsMaxLength(length, "reserving"))
    return;
  // Grows the count and then sets it back with release false, so that the room remains. Reserving
  // 10 for "abc" takes the count from 4 to 11 and back to 4.
  const int oldCount = m_count;
  ResizeKeeping(length + 1, release);
  ResizeKeeping(oldCount > 1 ? oldCount : 1, false);
}

void CCharString::Format(const char* format, ...)
{
  // Format into a scratch buffer first: arguments may point into our own text.
  char scratch[256];
  va_list args;
  va_start(args, format);
  int needed;
  int error;
  {
    CCLocaleScope cLocale;
    errno = 0;
    needed = std::vsnprintf(scratch, sizeof scratch, format, args);
    // Saved inside the block, because restoring the locale at its end could change errno.
    error = errno;
  }
  va_end(args);
  if (!FormattedLengthFits(needed, error))
    return;
  // Formatting errors other than an overflow empty the string.
  if (needed < 0)
  {
    Clear(false);
    return;
  }
  // needed leaves out the zero: 255 characters still fit the scratch buffer, 256 need the second
  // pass.
  if (static_cast<size_t>(needed) < sizeof scratch)
  {
    // Measured again instead of using needed, since a zero printed by %c ends the text early.
    SetText(scratch, Length(scratch), false);
    return;
  }
  std::unique_ptr<char[]> large(new char[static_cast<size_t>(needed) + 1]);
  // The first pass used up the argument list, so it has to be started again.
  va_start(args, format);
  {
    CCLocaleScope cLocale;
    std::vsnprintf(large.get(), static_cast<size_t>(needed) + 1, format, args);
  }
  va_end(args);
  SetText(large.get(), Length(large.get()), false);
}

bool CCharString::FormattedLengthFits(int needed, int error)
{
  // vsnprintf fails with EOVERFLOW for a text longer than an int holds.
  if (needed < 0 && error == EOVERFLOW)
  {
    std::fprintf(stderr, "Character string: formatting would make it longer than an int holds; unchanged\n");
    return false;
  }
  // Other negative results pass this test and are left to Format. INT_MAX itself is refused, as it
  // leaves no room for the zero.
  return FitsMaxLength(needed, "formatting");
}

// An index equal to the length is valid and points at the closing zero.
const char* CCharString::GetCharPointer(int index) const
{
  if (index < 0 || index > GetLength())
    return nullptr;
  return GetString() + index;
}

int CCharString::FindChar(char c, int start) const
{
  if (start < 0)
    start = 0;
  const int length = GetLength();
  if (start > length)
    return -1;
  // The zero ends the search: looking for it finds the end.
  const char* text = GetString();
  const void* found = std::memchr(text + start, c, static_cast<size_t>(length - start) + 1);
  return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

int CCharString::ReverseFindChar(char c, int start) const
{
  const int length = GetLength();
  // A start outside the text means its end, so the closing zero is searched as well.
  if (start < 0 || start > length)
    start = length;
  const char* text = GetString();
  for (int i = start; i >= 0; --i)
    if (text[i] == c)
      return i;
  return -1;
}

int CCharString::FindSubString(const char* pattern, int start) const
{
  if (start < 0)
    start = 0;
  // A start at the length finds nothing, so even an empty pattern is not found in an empty string.
  if (pattern == nullptr || start >= GetLength())
    return -1;
  const char* text = GetString();
  const char* match = std::strstr(text + start, pattern);
  return match != nullptr ? static_cast<int>(match - text) : -1;
}

// Matches do not overlap: "aa" occurs twice in "aaaa", not three times.
int CCharString::CountOccurrences(const char* pattern) const
{
  if (pattern == nullptr || *pattern == 0)
    return 0;
  const int patternLength = Length(pattern);
  int count = 0;
  for (const char* match = std::strstr(GetString(), pattern); match != nullptr;
       match = std::strstr(match + patternLength, pattern))
    ++count;
  return count;
}

// A number at the front is enough: "3.5px" gives 3.5 and true.
bool CCharString::ToDouble(double& out) const { return ParseDouble(GetString(), out) > 0; }

bool CCharString::operator==(const CCharString& other) const
{
  return std::strcmp(GetString(), other.GetString()) == 0;
}

// Null compares equal to an empty string.
bool CCharString::operator==(const char* text) const
{
  return std::strcmp(GetString(), text != nullptr ? text : s_empty) == 0;
}

bool CCharString::operator<(const CCharString& other) const
{
  return std::strcmp(GetString(), other.GetString()) < 0;
}

// Matches the whole text, where '*' stands for any run of characters, even none. Both text and
// pattern end at a zero or at the terminator, so either may be one item of a longer list.
bool CCharString::MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
  auto atEnd = [terminator](const char* p) { return *p == 0 || *p == terminator; };
  auto same = [caseSensitive](char a, char b) {
    return caseSensitive ? a == b : ToLowerAscii(a) == ToLowerAscii(b);
  };

  // Restart point: the pattern just after the latest '*', and the text
  // position that '*' is currently taken to end at.
  const char* restartPattern = nullptr;
  const char* restartText = nullptr;
  // Only the latest '*' is ever retried, because an earlier one that matched as little as possible
  // leaves the most text for the rest. With "a*b" on "aXbYb", the first b uses up the pattern too
  // early, so the '*' grows to "XbY" and the last b matches.
  while (true)
  {
    if (atEnd(text))
    {
      if (atEnd(pattern))
        return true;
      // With the text used up, a remaining '*' matches nothing and is skipped.
      if (*pattern == '*')
      {
        ++pattern;
        continue;
      }
      if (restartPattern == nullptr || atEnd(restartText))
        return false;
      // Let the latest '*' swallow one more character and try again.
      text = ++restartText;
      pattern = restartPattern;
      continue;
    }
    if (*pattern == '*')
    {
      ++pattern;
      // A '*' at the end of the pattern accepts the rest of the text at once.
      if (atEnd(pattern))
        return true;
      restartPattern = pattern;
      restartText = text;
    }
    else if (!atEnd(pattern) && same(*text, *pattern))
    {
      ++text;
      ++pattern;
    }
    else if (restartPattern == nullptr)
    {
      return false;
    }
    else
    {
      text = ++restartText;
      pattern = restartPattern;
    }
  }
}

bool CCharString::HasWildcard(const char* text) { return text != nullptr && std::strchr(text, '*') != nullptr; }

// Returns how many characters were read, leading blanks included. Without a number that is 0 and
// out becomes 0; a null text leaves out untouched.
int CCharString::ParseDouble(const char* text, double& out)
{
  if (text == nullptr)
    return 0;
  char* end = nullptr;
  out = strtod_l(text, &end, CCLocaleScope::GetCLocale());
  return static_cast<int>(end - text);
}

int CCharString::ParseInt(const char* text, int& out, int base)
{
  // strtol leaves the end unset for such a base.
  if (text == nullptr || base < 0 || base == 1 || base > 36)
    return 0;
  char* end = nullptr;
  errno = 0;
  const long value = strtol_l(text, &end, base, CCLocaleScope::GetCLocale());
  // Clamps instead of wrapping: where long has 64 bits, "3000000000" gives INT_MAX, and the count
  // returned is still 10.
  out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return static_cast<int>(end - text);
}

int CCharString::StringLength(const char* text) { return Length(text); }

// The searches in a bare text read no further than they must: a caller
// that walks a long text from start to start would otherwise read it whole
// at every step.
int CCharString::FindCharIn(const char* text, char c, int start)
{
  if (start < 0)
    start = 0;
  // Reads at most start characters to reject a start past the end. A start exactly at the end goes
  // on and can still find the zero.
  if (strnlen(text, static_cast<size_t>(start)) < static_cast<size_t>(start))
    return -1;
  const char* found = std::strchr(text + start, c);
  return found != nullptr ? static_cast<int>(found - text) : -1;
}

int CCharString::ReverseFindCharIn(const char* text, char c, int start)
{
  // A start past the end is the end, where the text is no longer than start.
  const int length = start > 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(start))) : Length(text);
  // A start of 0 means the end here, whereas ReverseFindChar would look at the first character
  // only.
  if (start <= 0 || start > length)
    start = length;
  // One more than start, so that the character at start is searched too.
  const void* found = memrchr(text, c, static_cast<size_t>(start) + 1);
  return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

// Returns a count from start, not an index: "ab,c" with "," from 1 gives 1. A start at or past the
// end gives -1.
int CCharString::SpanExcluding(const char* text, const char* chars, int start)
{
  if (start < 0 || strnlen(text, static_cast<size_t>(start) + 1) <= static_cast<size_t>(start))
    return -1;
  return static_cast<int>(std::strcspn(text + start, chars));
}

} // namespace Tessel::Core
