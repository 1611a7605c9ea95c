/*
 * Both public functions treat a null key as "", keep text that passes their test and hand the rest
 * to Escape. ToName demands an XML name, ToValue only well-formed UTF-8; both refuse a leading
 * "_.", so stored text beginning that way came from Escape.
 */
#include "foundation/Serialization/CXmlKeyEscaper.h"

#include "foundation/Serialization/CUtf8Text.h"

namespace Tessel::Serialization {

namespace {

bool IsAsciiLetter(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(unsigned char c)
{
  return c >= '0' && c <= '9';
}

} // namespace

bool CXmlKeyEscaper::HasEscapePrefix(const std::string& key)
{
  return key.size() >= 2 && key[0] == '_' && key[1] == '.';
}

// The names TinyXML reads back: a letter, "_" or a non-ASCII character first,
// then letters, digits, "_", "-", ".", ":" or non-ASCII characters.
bool CXmlKeyEscaper::IsPlainName(const std::string& key)
{
  // A key such as "_.0" is escaped again, to "_._.2E0"; kept as is, it would collide with the
  // escaped form of "0".
  if (key.empty() || HasEscapePrefix(key) || !CUtf8Text::IsWellFormed(key.data(), key.size()))
    return false;
  for (std::size_t i = 0; i < key.size(); ++i)
  {
    const auto c = static_cast<unsigned char>(key[i]);
    const bool nameStart = IsAsciiLetter(c) || c == '_' || c >= 0x80;
    const bool nameChar = nameStart || IsAsciiDigit(c) || c == '-' || c == '.' || c == ':';
    if (!(i == 0 ? nameStart : nameChar))
      return false;
  }
  return true;
}

std::string CXmlKeyEscaper::Escape(const std::string& key)
{
  static const char kHex[] = "0123456789ABCDEF";
  std::string name = "_.";
  for (const char ch : key)
  {
    // Unsigned, so that bytes from 0x80 up give table indexes 0 to 15: 0xE9 becomes ".E9".
    const auto c = static_cast<unsigned char>(ch);
    // '.' is left out although names may hold it, because here it introduces a hex pair.
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-')
    {
      name += ch;
    }
    else
    {
      name += '.';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name;
}

std::string CXmlKeyEscaper::ToName(const char* key)
{
  const std::string text = key != nullptr ? key : "";
  return IsPlainName(text) ? text : Escape(text);
}

std::string CXmlKeyEscaper::ToValue(const char* key)
{
  const std::string text = key != nullptr ? key : "";
  const bool plain = !HasEscapePrefix(text) && CUtf8Text::IsWellFormed(text.data(), text.size());
  return plain ? text : Escape(text);
}

} // namespace Tessel::Serialization
