#include "datamodel/Objects/CParamValueToText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Core/CCLocaleScope.h"

namespace Tessel::DataModel::Objects {

using Core::CCharString;

namespace {

// Longest text one number may take, the terminating zero included.
constexpr int kNumberBufferSize = 512;

// Widths and precisions that could not fit the number buffer are refused.
constexpr int kMaxFieldNumber = kNumberBufferSize - 1;

// Engineering prefixes by group g = trunc(trunc(log10 v) / 3), from g = -3.
constexpr int kLowestGroup = -3;
constexpr int kHighestGroup = 4;
constexpr const char* kPrefixes[] = {"n", "\xC2\xB5", "m", "", "k", "M", "G", "T"};
constexpr float kPrefixScales[] = {1e9f, 1e6f, 1e3f, 1.f, 1e-3f, 1e-6f, 1e-9f, 1e-12f};

// Reads a decimal field; false when it is longer than the buffer allows.
bool SkipField(const char*& p)
{
  int number = 0;
  while (*p >= '0' && *p <= '9')
  {
    number = number * 10 + (*p - '0');
    if (number > kMaxFieldNumber)
      return false;
    ++p;
  }
  return true;
}

float RoundPositive(float v, int digits)
{
  const double d = v;
  const double exponent = std::floor(std::log10(d)) + 1.0;
  const double scale = std::pow(10.0, static_cast<double>(digits) - exponent);
  const double scaled = d * scale;
  // More digits than a float holds: there is nothing to round.
  if (!std::isfinite(scaled) || scale == 0.0)
    return v;
  const double rounded = std::floor(scaled + 0.5) / scale;
  return rounded <= FLT_MAX ? static_cast<float>(rounded) : v;
}

float RoundToDigits(float v, int digits)
{
  if (digits <= 0 || v == 0.f || !std::isfinite(v))
    return v;
  return v > 0.f ? RoundPositive(v, digits) : -RoundPositive(-v, digits);
}

// A cut in the middle of a UTF-8 sequence would leave an invalid text: drop
// the incomplete sequence at the end of the first length bytes.
int TrimToUtf8Boundary(const char* text, int length)
{
  int start = length;
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
    --start;
  if (start == 0)
    return length;
  const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
  if (lead < 0xC0)
    return length;
  const int needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return length - (start - 1) >= needed ? length : start - 1;
}

} // namespace

CParamValueToText::CParamValueToText(const char* format, bool usePrefix, const char* textTemplate)
  : m_template(textTemplate), m_format(format), m_usePrefix(usePrefix)
{
  CheckFormat();
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
  : IParamValueToText(),
    m_template(other.m_template),
    m_format(other.m_format),
    m_usePrefix(other.m_usePrefix),
    m_significantDigits(other.m_significantDigits),
    m_formatSafe(other.m_formatSafe)
{
}

void CParamValueToText::ValueToText(float value, char** text) const
{
  CCharString output;
  ExpandTemplate(output, value);
  *text = HandOut(output);
}

IParamValueToText* CParamValueToText::Clone() const { return new CParamValueToText(*this); }

void CParamValueToText::SetTemplate(const char* textTemplate)
{
  if (m_template == textTemplate)
    return;
  m_template = textTemplate;
  NotifyChange();
}

void CParamValueToText::SetFormat(const char* format)
{
  if (m_format == format)
    return;
  m_format = format;
  CheckFormat();
  NotifyChange();
}

void CParamValueToText::SetUsePrefix(bool usePrefix)
{
  if (m_usePrefix == usePrefix)
    return;
  m_usePrefix = usePrefix;
  NotifyChange();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
  if (m_significantDigits == digits)
    return;
  m_significantDigits = digits;
  NotifyChange();
}

void CParamValueToText::FormatNumber(CCharString& output, float value) const
{
  float v = RoundToDigits(value, m_significantDigits);

  const char* prefix = "";
  if (m_usePrefix && v > 0.f && std::isfinite(v))
  {
    // Both divisions truncate toward zero: 0.001 < v < 1000 takes no prefix.
    const int group = static_cast<int>(std::log10(static_cast<double>(v))) / 3;
    if (group >= kLowestGroup && group <= kHighestGroup && group != 0)
    {
      prefix = kPrefixes[group - kLowestGroup];
      v *= kPrefixScales[group - kLowestGroup];
    }
  }

  char buffer[kNumberBufferSize];
  int length;
  {
    Core::CCLocaleScope cLocale;
    length = std::snprintf(buffer, sizeof buffer, GetUsableFormat(), static_cast<double>(v));
  }
  if (length < 0)
    length = 0;
  else if (length >= kNumberBufferSize)
    length = TrimToUtf8Boundary(buffer, kNumberBufferSize - 1);
  output.AppendBuffer(buffer, length);
  output.Append(prefix);
}

bool CParamValueToText::IsSafeFormat(const char* format)
{
  if (format == nullptr)
    return false;
  int conversions = 0;
  for (const char* p = format; *p != 0; ++p)
  {
    if (*p != '%')
      continue;
    ++p;
    if (*p == '%')
      continue;
    while (*p != 0 && std::strchr("-+ #0", *p) != nullptr)
      ++p;
    if (!SkipField(p))
      return false;
    if (*p == '.')
    {
      ++p;
      if (!SkipField(p))
        return false;
    }
    // "l" has no effect on a floating conversion; people write "%lf".
    if (*p == 'l')
      ++p;
    if (*p == 0 || std::strchr("fFeEgGaA", *p) == nullptr)
      return false;
    ++conversions;
  }
  return conversions == 1;
}

bool CParamValueToText::AppendKey(CCharString& output, const char* key, int length, float value) const
{
  if (!IsKey(key, length, "{value}"))
    return false;
  FormatNumber(output, value);
  return true;
}

void CParamValueToText::ExpandTemplate(CCharString& output, float value) const
{
  const char* text = m_template.GetString();
  const int length = m_template.GetLength();
  auto find = [text, length](char c, int start) -> int {
    if (start >= length)
      return -1;
    const void* found = std::memchr(text + start, c, static_cast<size_t>(length - start));
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
  };

  int cursor = 0;
  for (int open = find('{', 0); open >= 0;)
  {
    if (open > cursor)
    {
      output.AppendBuffer(text + cursor, open - cursor);
      cursor = open;
    }
    if (text[open + 1] == '{')
    {
      output.AppendBuffer("{", 1);
      cursor = open + 2;
      open = find('{', open + 2);
      continue;
    }
    const int close = find('}', open);
    // No key closes any more: the rest is copied as it stands.
    if (close < 0)
      break;
    const int keyLength = close - open + 1;
    if (!AppendKey(output, text + open, keyLength, value))
      output.AppendBuffer(text + open, keyLength);
    // Resume after the key, so that a brace inside an unknown key is not
    // expanded a second time.
    cursor = close + 1;
    open = find('{', cursor);
  }
  if (cursor < length)
    output.AppendBuffer(text + cursor, length - cursor);
}

char* CParamValueToText::HandOut(CCharString& text)
{
  char* buffer = text.Detach();
  if (buffer == nullptr)
  {
    buffer = new char[1];
    buffer[0] = 0;
  }
  return buffer;
}

bool CParamValueToText::IsKey(const char* key, int length, const char* name)
{
  return static_cast<int>(std::strlen(name)) == length && std::memcmp(key, name, static_cast<size_t>(length)) == 0;
}

void CParamValueToText::CheckFormat()
{
  m_formatSafe = IsSafeFormat(m_format.GetString());
  if (!m_formatSafe)
    std::fprintf(stderr, "Number format \"%s\" is not one floating conversion; \"%s\" is used instead\n",
                 m_format.GetString(), kDefaultFormat);
}

} // namespace Tessel::DataModel::Objects
