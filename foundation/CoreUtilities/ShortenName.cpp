#include "foundation/CoreUtilities/ShortenName.h"

#include <string>

#include "foundation/Core/CCharStringTokenizer.h"

namespace Tessel::CoreUtilities {

using Core::CCharString;
using Core::CCharStringTokenizer;

namespace {

// The classes of the "C" locale, whatever locale the process runs in: a byte
// of a multi-byte UTF-8 character is never a letter or punctuation.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool IsAlphanumeric(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Printable ASCII other than space, letters and digits.
bool IsPunctuation(char c) { return c > ' ' && c < 0x7f && !IsAlphanumeric(c); }

bool IsDroppablePunctuation(char c) { return IsPunctuation(c) && c != '(' && c != ')'; }

bool IsLowerVowel(char c)
{
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

int CountSpaces(const CCharString& text)
{
  int count = 0;
  for (const char* c = text.GetString(); *c != 0; ++c)
    count += *c == ' ' ? 1 : 0;
  return count;
}

// Walks positions last..first of text downwards and erases those that drop()
// accepts while excess is positive. Positions below the current one are not
// moved by an erase, so drop() sees the characters before it unchanged.
template <typename Drop>
int DropBackwards(std::string& text, int first, int last, int excess, Drop drop)
{
  for (int i = last; i >= first && excess > 0; --i)
    if (drop(text, i))
    {
      text.erase(static_cast<size_t>(i), 1);
      --excess;
    }
  return excess;
}

template <typename Drop>
int DropFromWord(CCharString& word, int first, int excess, Drop drop)
{
  std::string text(word.GetString());
  excess = DropBackwards(text, first, static_cast<int>(text.size()) - 1, excess, drop);
  word = text.c_str();
  return excess;
}

} // namespace

CCharString RemoveSpacesFromEnd(const CCharString& name, int maxLength)
{
  int excess = name.GetLength() - maxLength;
  CCharStringTokenizer token(name, ' ');
  token.MoveLast();
  if (token.IsAtEnd())
    return name;
  CCharString result(token.GetToken());
  for (token.MovePrevious(); !token.IsAtEnd(); token.MovePrevious())
  {
    CCharString joined(token.GetToken());
    if (excess > 0)
      --excess;
    else
      joined.Append(" ");
    joined.AppendString(result);
    result = joined;
  }
  return result;
}

void SplitWords(const CCharString& text, std::vector<CCharString>& words)
{
  CCharStringTokenizer token(text, ' ');
  for (token.MoveFirst(); !token.IsAtEnd(); token.MoveNext())
    if (token.GetToken().GetLength() > 0)
      words.push_back(token.GetToken());
}

int RemovePunctuation(CCharString& word, int excess)
{
  return DropFromWord(word, 0, excess,
                      [](const std::string& text, int i) { return IsDroppablePunctuation(text[i]); });
}

int RemoveLowerVowels(CCharString& word, int excess)
{
  return DropFromWord(word, 1, excess, [](const std::string& text, int i) { return IsLowerVowel(text[i]); });
}

int RemoveDoubledLetters(CCharString& word, int excess)
{
  // A byte of a multi-byte character may equal the one before it (U+2208 is
  // E2 88 88): only ASCII characters count as letters here.
  return DropFromWord(word, 1, excess, [](const std::string& text, int i) {
    return static_cast<unsigned char>(text[i]) < 0x80 && text[i] == text[i - 1];
  });
}

int RemoveInnerLowerCase(CCharString& word, int excess)
{
  auto drop = [](const std::string& text, int i) { return IsLower(text[i]) || IsDroppablePunctuation(text[i]); };
  std::string text(word.GetString());
  if (text.size() < 2)
    return excess;
  // The inner characters go before the last one.
  excess = DropBackwards(text, 1, static_cast<int>(text.size()) - 2, excess, drop);
  const int last = static_cast<int>(text.size()) - 1;
  excess = DropBackwards(text, last, last, excess, drop);
  word = text.c_str();
  return excess;
}

CCharString ShortenName(const CCharString& name, int maxLength)
{
  int excess = name.GetLength() - maxLength;
  if (excess < 0)
    return name;
  const int spaces = CountSpaces(name);
  if (excess <= spaces)
    return RemoveSpacesFromEnd(name, maxLength);

  std::vector<CCharString> words;
  SplitWords(name, words);
  excess -= spaces;

  int (*const passes[])(CCharString&, int) = {RemovePunctuation, RemoveLowerVowels, RemoveDoubledLetters,
                                               RemoveInnerLowerCase};
  for (auto pass : passes)
  {
    for (auto word = words.rbegin(); word != words.rend() && excess > 0; ++word)
      excess = pass(*word, excess);
    if (excess <= 0)
      break;
  }

  CCharString result;
  for (const CCharString& word : words)
    result.AppendString(word);
  if (excess > 0)
  {
    // Cut at the start of a character, never inside one.
    int length = result.GetLength() - excess;
    while (length > 0 && IsUtf8Continuation(result.GetString()[length]))
      --length;
    result.Truncate(length, false);
  }
  return result;
}

} // namespace Tessel::CoreUtilities
