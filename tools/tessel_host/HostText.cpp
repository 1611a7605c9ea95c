/*
 * Turns command-line text into values, and values or untrusted bytes into text fit for a report.
 * The two parsers write the caller's variable only when the whole text passes, so a default in it
 * survives a refusal. Quoted cuts the raw text first and escapes the pieces with Shown afterwards,
 * so its limit counts bytes of the text and not characters of the result.
 */
#include "tools/tessel_host/HostText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CUtf8Text.h"

namespace HostText {

using Tessel::Core::CCharString;

std::string CodeText(uint32_t code)
{
  // Two quotes, four characters and the terminator, which is the zero the initialiser leaves in
  // text[6].
  char text[7] = {'\''};
  for (int i = 0; i < 4; ++i)
  {
    // The highest byte comes first: 0x54455354 gives 'TEST'.
    const auto c = static_cast<unsigned char>(code >> (24 - 8 * i));
    if (c < 0x20 || c > 0x7E)
    {
      char hex[11];
      std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(code));
      return hex;
    }
    text[i + 1] = static_cast<char>(c);
  }
  text[5] = '\'';
  return text;
}

const char* YesNo(bool value)
{
  return value ? "yes" : "no";
}

bool ParseNumber(const std::string& text, double& value)
{
  double parsed = 0.0;
  // The count returned must reach the end of the text, so "1.5x" is refused, as are infinities and
  // NaN.
  if (text.empty() || CCharString::ParseDouble(text.c_str(), parsed) != static_cast<int>(text.size()) ||
      !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

bool ParseInteger(const std::string& text, int32_t low, int32_t high, int32_t& value)
{
  int parsed = 0;
  if (text.empty() || CCharString::ParseInt(text.c_str(), parsed, 10) != static_cast<int>(text.size()) ||
      parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty fields are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part,
  // so the result holds at least one.
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string ListText(const std::vector<std::string>& items, const char* last)
{
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
  {
    // last brings its own spaces, as in " or "; with two items it is the only separator.
    if (i > 0)
      text += i + 1 == items.size() ? last : ", ";
    text += items[i];
  }
  return text;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
         });
}

std::string Shown(const std::string& text)
{
  std::string shown;
  for (std::size_t i = 0; i < text.size();)
  {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, clipped to what remains so that the check stays within the
    // text.
    const std::size_t length = std::min<std::size_t>(byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2,
                                                     text.size() - i);
    // A C1 control acts on a terminal as a C0 one does.
    const bool control =
      byte < 0x20 || byte == 0x7F || (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
    const bool printable =
      !control && (byte < 0x80 || Tessel::Serialization::CUtf8Text::IsWellFormed(text.data() + i, length));
    if (printable)
    {
      shown.append(text, i, length);
      i += length;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
    shown += byte == '\n' ? "\\n" : escaped;
    // Only the bad byte is passed over, so E2 followed by "A" shows as \xe2A.
    ++i;
  }
  return shown;
}

std::string Quoted(const std::string& text, std::size_t longest)
{
  if (text.size() <= longest)
    return "\"" + Shown(text) + "\"";
  // A cut on a byte that continues a character moves to the character's
  // start: past three such, the bytes are no character anyway.
  const auto continues = [&text](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
  // With longest 5, the head gets 2 bytes and the tail 3; both cuts then move towards the middle's
  // outside, which only shortens the pieces.
  std::size_t head = longest / 2;
  for (int moved = 0; moved < 3 && head > 0 && continues(head); ++moved)
    --head;
  std::size_t tail = text.size() - (longest - longest / 2);
  for (int moved = 0; moved < 3 && tail < text.size() && continues(tail); ++moved)
    ++tail;
  return "\"" + Shown(text.substr(0, head)) + "..." + Shown(text.substr(tail)) + "\" (" +
         std::to_string(text.size()) + " bytes, the " + std::to_string(tail - head) + " in the middle left out)";
}

} // namespace HostText
