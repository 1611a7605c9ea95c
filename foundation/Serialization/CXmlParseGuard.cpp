#include "foundation/Serialization/CXmlParseGuard.h"

#include "foundation/Serialization/CUtf8Text.h"

#include <cstring>
#include <string_view>
#include <strings.h>

namespace Tessel::Serialization {

namespace {

// TinyXML's white space (isspace in the ASCII range).
bool IsSpace(unsigned char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsAsciiLetter(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// TinyXML takes every byte from 0x7F up as a letter.
bool IsNameStart(unsigned char c)
{
  return IsAsciiLetter(c) || c == '_' || c >= 0x7F;
}

bool IsNameChar(unsigned char c)
{
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

class CScanner
{
public:
  CScanner(const char* text, std::size_t length, int depthCap, long long pairsCap)
    : m_p(reinterpret_cast<const unsigned char*>(text)), m_end(m_p + length), m_depthCap(depthCap), m_pairsCap(pairsCap)
  {
  }

  CXmlParseGuard::SBounds Run()
  {
    if (!CUtf8Text::IsWellFormed(reinterpret_cast<const char*>(m_p), static_cast<std::size_t>(m_end - m_p)))
      return CountFromHere();
    while (m_p < m_end && m_bounds.depth <= m_depthCap && m_bounds.attributePairs <= m_pairsCap)
    {
      m_p = SkipText(m_p);
      if (m_p == m_end)
        break;
      const Step step = ReadMarkup();
      if (step == Step::kStop)
        break;
      if (step == Step::kUnsure)
        return CountFromHere();
    }
    return m_bounds;
  }

private:
  enum class Step
  {
    kGoOn,
    kStop,  // the parse fails here: nothing after this point is read
    kUnsure // the text may be read in more than one way from here
  };

  bool StartsWith(const unsigned char* p, const char* prefix) const
  {
    const std::size_t n = std::strlen(prefix);
    return static_cast<std::size_t>(m_end - p) >= n && std::memcmp(p, prefix, n) == 0;
  }

  bool StartsWithNoCase(const unsigned char* p, const char* prefix) const
  {
    const std::size_t n = std::strlen(prefix);
    return static_cast<std::size_t>(m_end - p) >= n && strncasecmp(reinterpret_cast<const char*>(p), prefix, n) == 0;
  }

  const unsigned char* Find(unsigned char c, const unsigned char* from) const
  {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(m_end - from));
    return hit != nullptr ? static_cast<const unsigned char*>(hit) : m_end;
  }

  // Position just after the first occurrence of the terminator, or the end.
  const unsigned char* After(std::string_view terminator, const unsigned char* from) const
  {
    const std::string_view rest(reinterpret_cast<const char*>(from), static_cast<std::size_t>(m_end - from));
    const std::size_t hit = rest.find(terminator);
    return hit == std::string_view::npos ? m_end : from + hit + terminator.size();
  }

  // A character reference ("&#...;") in text or in a quoted value is read up
  // to the next ';' wherever that is, markup included; when there is none the
  // parse fails. Returns the position after it, or the end.
  const unsigned char* SkipReference(const unsigned char* p) const
  {
    if (m_end - p <= 2 || p[1] != '#')
      return p + 1;
    const unsigned char* semicolon = Find(';', p + 2);
    return semicolon == m_end ? m_end : semicolon + 1;
  }

  // Text runs up to the next '<' outside character references.
  const unsigned char* SkipText(const unsigned char* p) const
  {
    while (p < m_end && *p != '<')
      p = *p == '&' ? SkipReference(p) : p + 1;
    return p;
  }

  // From just after an opening quote to just after its closing quote, or the
  // end when there is none.
  const unsigned char* SkipQuoted(const unsigned char* p, unsigned char quote) const
  {
    while (p < m_end && *p != quote)
      p = *p == '&' ? SkipReference(p) : p + 1;
    return p < m_end ? p + 1 : m_end;
  }

  // At a '<': reads one node's markup (the element's content is read by the
  // main loop) and leaves m_p after it.
  Step ReadMarkup()
  {
    const unsigned char* p = m_p;
    if (StartsWith(p, "</"))
    {
      if (m_depth > 0)
        --m_depth;
      m_p = After(">", p + 2);
      return Step::kGoOn;
    }
    if (StartsWithNoCase(p, "<?xml"))
      return ReadDeclaration(p + 5);
    if (StartsWith(p, "<!--"))
    {
      m_p = After("-->", p + 4);
      return Step::kGoOn;
    }
    if (StartsWith(p, "<![CDATA["))
    {
      m_p = After("]]>", p + 9);
      return Step::kGoOn;
    }
    if (p + 1 < m_end && IsNameStart(p[1]))
      return ReadStartTag(p + 1);
    m_p = After(">", p + 1); // "<!DOCTYPE ...>", "<?pi ...>", "<0" ... up to the first '>'
    return Step::kGoOn;
  }

  // Attribute values are quoted or run to white space, '/' or '>'; a quote
  // anywhere else fails the parse, so outside quotes the first '>' ends the
  // tag, and "/>" makes it empty. Each attribute has an '=' outside quotes.
  Step ReadStartTag(const unsigned char* p)
  {
    if (m_depth + 1 > m_bounds.depth)
      m_bounds.depth = m_depth + 1;
    long long attributes = 0;
    while (p < m_end && *p != '>')
    {
      if (*p == '"' || *p == '\'')
      {
        p = SkipQuoted(p + 1, *p);
        if (p == m_end)
          return Step::kStop;
      }
      else
      {
        if (*p == '=')
          m_bounds.attributePairs += attributes++; // compared with each earlier one
        ++p;
      }
    }
    if (p == m_end)
      return Step::kStop;
    if (p[-1] != '/')
      ++m_depth;
    m_p = p + 1;
    return Step::kGoOn;
  }

  const unsigned char* SkipSpace(const unsigned char* p) const
  {
    while (p < m_end && IsSpace(*p))
      ++p;
    return p;
  }

  // TinyXML reads the attributes version, encoding and standalone of a
  // declaration (names compared without case, values quoted or not) and
  // steps over any other word; the first '>' outside them ends it.
  Step ReadDeclaration(const unsigned char* p)
  {
    for (;;)
    {
      if (p == m_end)
        return Step::kStop;
      if (*p == '>')
      {
        m_p = p + 1;
        return Step::kGoOn;
      }
      p = SkipSpace(p);
      if (p == m_end)
        return Step::kStop;
      if (*p >= 0x80)
        return Step::kUnsure;
      if (StartsWithNoCase(p, "version") || StartsWithNoCase(p, "encoding") || StartsWithNoCase(p, "standalone"))
      {
        while (p < m_end && IsNameChar(*p))
        {
          if (*p >= 0x80)
            return Step::kUnsure;
          ++p;
        }
        p = SkipSpace(p);
        if (p == m_end || *p != '=')
          return Step::kStop;
        p = SkipSpace(p + 1);
        if (p == m_end)
          return Step::kStop;
        if (*p == '"' || *p == '\'')
        {
          p = SkipQuoted(p + 1, *p);
          if (p == m_end)
            return Step::kStop;
        }
        else
        {
          for (; p < m_end && !IsSpace(*p) && *p != '/' && *p != '>'; ++p)
          {
            if (*p == '"' || *p == '\'')
              return Step::kStop;
            if (*p >= 0x80)
              return Step::kUnsure;
          }
        }
      }
      else
      {
        for (; p < m_end && *p != '>' && !IsSpace(*p); ++p)
          if (*p >= 0x80)
            return Step::kUnsure;
      }
    }
  }

  // From here on every start tag counts as one level deeper, and every '='
  // as one more attribute of a single element.
  CXmlParseGuard::SBounds CountFromHere()
  {
    long long depth = m_depth;
    long long equals = 0;
    for (const unsigned char* p = m_p; p < m_end; ++p)
    {
      if (*p == '<' && p + 1 < m_end && IsNameStart(p[1]))
        ++depth;
      else if (*p == '=')
        ++equals;
    }
    CXmlParseGuard::SBounds bounds = m_bounds;
    if (depth > bounds.depth)
      bounds.depth = depth > m_depthCap ? m_depthCap + 1 : static_cast<int>(depth);
    bounds.attributePairs += equals * (equals - 1) / 2;
    return bounds;
  }

  const unsigned char* m_p;
  const unsigned char* const m_end;
  const int m_depthCap;
  const long long m_pairsCap;
  int m_depth = 0;
  CXmlParseGuard::SBounds m_bounds;
};

} // namespace

CXmlParseGuard::SBounds CXmlParseGuard::Bounds(const char* text, std::size_t length, int depthCap, long long pairsCap)
{
  if (text == nullptr)
    return {};
  const void* nul = std::memchr(text, '\0', length);
  if (nul != nullptr)
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  return CScanner(text, length, depthCap, pairsCap).Run();
}

const char* CXmlParseGuard::Check(const char* text, std::size_t length)
{
  const SBounds bounds = Bounds(text, length, kMaxDepth, kMaxAttributePairs);
  if (bounds.depth > kMaxDepth)
    return "elements nested too deep";
  if (bounds.attributePairs > kMaxAttributePairs)
    return "too many attributes";
  return nullptr;
}

} // namespace Tessel::Serialization
