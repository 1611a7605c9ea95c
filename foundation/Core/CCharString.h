#pragma once

#include <cstddef>

#include "foundation/Core/CExpGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TMemoryCopier.h"

namespace Tessel::Core {

using CCharVector = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;

// The framework's character string: the characters followed by their zero in
// a character vector, so the count is the length + 1. A string whose count is
// below 2 is empty, with or without a buffer; reads then see a static empty
// text and never a null pointer.
//
// The release flags are handed to the vector's resize: they let the buffer
// shrink. Number formatting and parsing use the "C" locale.
class CCharString : public CCharVector
{
public:
  CCharString(const char* text = nullptr);
  CCharString(const CCharString& other);
  // With takeOwnership the string adopts the array-new buffer text.
  CCharString(char* text, bool takeOwnership);

  // Frees the buffer and adopts the array-new buffer text (null leaves none).
  void Attach(char* text);
  // Hands the buffer (null when none) to the caller, who frees it with delete[].
  char* Detach();
  // A new array-new copy of the buffer (a single zero when there is none).
  char* Duplicate() const;

  CCharString& operator=(const char* text);
  CCharString& operator=(const CCharString& other);
  void Assign(const char* text, bool release);
  void AssignString(const CCharString& other, bool release);
  // The first n characters of source (n clipped to its length).
  void AssignLeft(const CCharString& source, int n, bool release);
  // Characters start..end (inclusive) of source.
  void AssignSubString(const CCharString& source, int start, int end, bool release);
  void GetSubString(int start, int end, CCharString& out) const;
  void Clear(bool release);

  // Edits that would make the string longer than an int holds leave it
  // unchanged (logged); Replace then returns 0. So do Assign, Attach (which
  // still frees the refused buffer) and Format; the constructors then leave
  // the string empty.
  void Append(const char* text, bool release = false);
  void AppendBuffer(const void* bytes, int n, bool release = false);
  void AppendString(const CCharString& other, bool release = false);
  void Insert(const char* text, int pos);
  // The number of replacements.
  int Replace(const char* pattern, const char* replacement);
  void Truncate(int length, bool release);
  void MakeLower();
  void Reserve(int length, bool release);
  // printf-style formatting that replaces the text; grows the buffer as needed.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const char* GetString() const { return m_count < 2 ? s_empty : m_data; }
  operator const char*() const { return GetString(); }
  int GetLength() const { return m_count > 0 ? m_count - 1 : 0; }
  const char* GetCharPointer(int index) const;

  int FindChar(char c, int start) const;
  int ReverseFindChar(char c, int start) const;
  int FindSubString(const char* pattern, int start) const;
  int CountOccurrences(const char* pattern) const;
  bool ToDouble(double& out) const;

  bool operator==(const CCharString& other) const;
  bool operator!=(const CCharString& other) const { return !(*this == other); }
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const { return !(*this == text); }
  bool operator<(const CCharString& other) const;

  static bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator);
  static bool HasWildcard(const char* text);
  // Number of characters used (0 for null, out untouched).
  static int ParseDouble(const char* text, double& out);
  // As ParseDouble; also 0, out untouched, for a base other than 0 and 2-36.
  static int ParseInt(const char* text, int& out, int base);
  static int StringLength(const char* text);
  static int FindCharIn(const char* text, char c, int start);
  static int ReverseFindCharIn(const char* text, char c, int start);
  static int SpanExcluding(const char* text, const char* chars, int start);

private:
  // Lets the tests reach InsertBytes, AssignBytes, AttachBytes, ReplaceBytes
  // and FormattedLengthFits with lengths that would need gigabytes of text.
  friend struct CCharStringTestAccess;

  // Resizes keeping the text (the vector's copying resize).
  void ResizeKeeping(int count, bool release) { CCharVector::SetSize(count, release); }
  // Resizes discarding the text: for callers that overwrite it.
  void ResizeDiscarding(int count, bool release) { ResizeWithoutCopy(count, release); }
  // Replaces the content by n bytes of text and a zero.
  void SetText(const char* text, int n, bool release);
  // Insert of n bytes of text: n is that of strlen, which may exceed an int.
  void InsertBytes(const char* text, size_t n, int pos);
  // Assign and Attach of a text of n bytes, n from strlen as for InsertBytes.
  void AssignBytes(const char* text, size_t n, bool release);
  void AttachBytes(char* text, size_t n);
  // Replace with a replacement of n bytes, n from strlen as for InsertBytes.
  int ReplaceBytes(const char* pattern, const char* replacement, size_t n);
  // False, logged, when vsnprintf's result (needed, and errno as error)
  // says the text is longer than a string holds.
  static bool FormattedLengthFits(int needed, int error);
  bool IsInBuffer(const void* p) const;

  static const char s_empty[1];
};

} // namespace Tessel::Core
