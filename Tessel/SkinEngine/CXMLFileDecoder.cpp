#include "Tessel/SkinEngine/CXMLFileDecoder.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#include <xercesc/framework/XMLRecognizer.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "Tessel/SkinEngine/CXercesPlatform.h"

namespace Tessel::SkinEngine {

using xercesc::XMLRecognizer;
using xercesc::XMLUni;

namespace {

// Bytes read from the file at a time.
constexpr std::size_t kChunk = std::size_t{64} << 10;
// Characters decoded at a time: the transcoders' block.
constexpr XMLSize_t kBlock = XMLSize_t{16} << 10;
// The reader decodes the declaration within its first buffer of characters
// and fails past it.
constexpr std::size_t kLongestFirstLine = (std::size_t{16} << 10) - 1;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The encoding that the declaration "<?xml ... ?>" (its characters up to
// its '>') names, as the reader takes it: empty for none, nothing when the
// reader would not take the declaration as it is written.
std::optional<std::u16string> DeclaredEncoding(std::u16string_view text)
{
  static constexpr std::u16string_view kStart = u"<?xml";
  static constexpr std::u16string_view kNames[] = {u"version", u"encoding", u"standalone"};
  if (text.substr(0, kStart.size()) != kStart || text.size() <= kStart.size() || !IsSpace(text[kStart.size()]))
    return std::nullopt;
  std::size_t at = kStart.size();
  std::size_t next = 0;
  std::u16string encoding;
  while (true)
  {
    const std::size_t spaces = at;
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (text.substr(at) == u"?>")
      return encoding;
    // Each pseudo-attribute after a blank, once, in the order of kNames.
    std::size_t end = at;
    while (end < text.size() && IsLetter(text[end]))
      ++end;
    const std::u16string_view name = text.substr(at, end - at);
    std::size_t index = next;
    while (index < std::size(kNames) && kNames[index] != name)
      ++index;
    if (at == spaces || index == std::size(kNames))
      return std::nullopt;
    next = index + 1;
    at = end;
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (at >= text.size() || text[at++] != u'=')
      return std::nullopt;
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (at >= text.size() || (text[at] != u'"' && text[at] != u'\''))
      return std::nullopt;
    const char16_t quote = text[at++];
    const std::size_t close = text.find(quote, at);
    if (close == std::u16string_view::npos)
      return std::nullopt;
    const std::u16string_view value = text.substr(at, close - at);
    at = close + 1;
    if (name == u"encoding")
    {
      // The reader refuses an empty name; one beyond ASCII is left alone.
      if (value.empty())
        return std::nullopt;
      for (const char16_t c : value)
        if (c >= 0x80)
          return std::nullopt;
      encoding = value;
    }
  }
}

bool IsAnyOf(const XMLCh* name, std::initializer_list<const XMLCh*> names)
{
  for (const XMLCh* candidate : names)
    if (xercesc::XMLString::equals(name, candidate))
      return true;
  return false;
}

xercesc::XMLTranscoder* MakeTranscoder(XMLRecognizer::Encodings encoding)
{
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  return xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding, code, kBlock);
}

// The transcoder the reader reads on with, after a declaration naming the
// encoding (empty for none) in a file it sensed as the family given; null
// when it reads on with none (it fails there).
xercesc::XMLTranscoder* TranscoderFor(XMLRecognizer::Encodings sensed, const std::u16string& declared)
{
  // EBCDIC is sensed only as a family: a file must name its code page.
  if (declared.empty())
    return sensed == XMLRecognizer::EBCDIC ? nullptr : MakeTranscoder(sensed);
  // The reader asks for the name in upper case.
  std::u16string name(declared);
  for (char16_t& c : name)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  const XMLCh* upper = name.c_str();
  // UTF-16 and UCS-4 by their generic names keep the order sensed; named
  // in a file of another family, they are refused and the family sensed is
  // kept.
  if (IsAnyOf(upper, {XMLUni::fgUTF16EncodingString, XMLUni::fgUTF16EncodingString2, XMLUni::fgUTF16EncodingString3,
                      XMLUni::fgUTF16EncodingString4, XMLUni::fgUTF16EncodingString5, XMLUni::fgUTF16EncodingString6,
                      XMLUni::fgUTF16EncodingString7, XMLUni::fgUCS4EncodingString, XMLUni::fgUCS4EncodingString2,
                      XMLUni::fgUCS4EncodingString3, XMLUni::fgUCS4EncodingString4, XMLUni::fgUCS4EncodingString5}))
    return TranscoderFor(sensed, std::u16string());
  const XMLRecognizer::Encodings intrinsic = XMLRecognizer::encodingForName(upper);
  if (intrinsic != XMLRecognizer::OtherEncoding)
    return MakeTranscoder(intrinsic);
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  return xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(upper, code, kBlock);
}

bool StartsWith(const unsigned char* bytes, std::size_t size, const void* prefix, std::size_t length)
{
  return size >= length && std::memcmp(bytes, prefix, length) == 0;
}

} // namespace

CXMLFileDecoder::CXMLFileDecoder(const char* path) : m_sizes(kBlock)
{
  if (path == nullptr || !CXercesPlatform::Initialize())
    return;
  m_file.reset(std::fopen(path, "rb"));
  struct stat status = {};
  m_readable = m_file != nullptr && fstat(fileno(m_file.get()), &status) == 0;
  if (m_readable)
    m_size = static_cast<std::size_t>(status.st_size);
}

CXMLFileDecoder::~CXMLFileDecoder() = default;

std::size_t CXMLFileDecoder::GetUndecodedBytes() const { return m_size > m_decoded ? m_size - m_decoded : 0; }

bool CXMLFileDecoder::Fill()
{
  if (m_file == nullptr)
    return false;
  m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_begin));
  m_begin = 0;
  const std::size_t held = m_bytes.size();
  m_bytes.resize(held + kChunk);
  const std::size_t read = std::fread(m_bytes.data() + held, 1, kChunk, m_file.get());
  m_bytes.resize(held + read);
  if (read == 0 && std::ferror(m_file.get()) != 0)
    m_readable = false;
  return read > 0;
}

bool CXMLFileDecoder::Stop(std::u16string& units)
{
  m_stopped = true;
  m_transcoder.reset();
  units.clear();
  return false;
}

bool CXMLFileDecoder::Start(std::u16string& units)
{
  const unsigned char* bytes = m_bytes.data();
  const std::size_t size = m_bytes.size();
  const XMLRecognizer::Encodings sensed = XMLRecognizer::basicEncodingProbe(bytes, size);
  // Where the declaration begins, past a byte order mark, and how wide its
  // characters are; no width for a file without one.
  std::size_t at = 0;
  std::size_t width = 0;
  std::unique_ptr<xercesc::XMLTranscoder> ebcdic;
  static const unsigned char kUcs4BigMark[] = {0x00, 0x00, 0xFE, 0xFF};
  static const unsigned char kUcs4LittleMark[] = {0xFF, 0xFE, 0x00, 0x00};
  switch (sensed)
  {
  case XMLRecognizer::UTF_8:
    if (size > XMLRecognizer::fgUTF8BOMLen &&
        StartsWith(bytes, size, XMLRecognizer::fgUTF8BOM, XMLRecognizer::fgUTF8BOMLen))
      at = XMLRecognizer::fgUTF8BOMLen;
    if (StartsWith(bytes + at, size - at, XMLRecognizer::fgASCIIPre, XMLRecognizer::fgASCIIPreLen))
      width = 1;
    break;
  case XMLRecognizer::UTF_16B:
  case XMLRecognizer::UTF_16L:
    // A mark in either order.
    if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))
      at = 2;
    if (StartsWith(bytes + at, size - at,
                   sensed == XMLRecognizer::UTF_16B ? XMLRecognizer::fgUTF16BPre : XMLRecognizer::fgUTF16LPre,
                   XMLRecognizer::fgUTF16PreLen))
      width = 2;
    break;
  case XMLRecognizer::UCS_4B:
  case XMLRecognizer::UCS_4L:
    if (StartsWith(bytes, size, kUcs4BigMark, 4) || StartsWith(bytes, size, kUcs4LittleMark, 4))
      at = 4;
    // Sensed only from a mark or "<?xml ": the reader takes a declaration.
    width = 4;
    break;
  case XMLRecognizer::EBCDIC:
    ebcdic.reset(MakeTranscoder(XMLRecognizer::EBCDIC));
    if (ebcdic == nullptr)
      return false;
    width = 1;
    break;
  default:
    return false;
  }

  // "<?xml" and a blank other than the space that the reader's first line
  // starts with: it may switch encodings there once it has decoded more.
  static const unsigned char kXml[] = {'<', '?', 'x', 'm', 'l'};
  if (width == 0 && sensed == XMLRecognizer::UTF_8 && StartsWith(bytes + at, size - at, kXml, sizeof kXml) &&
      size - at > sizeof kXml && IsSpace(bytes[at + sizeof kXml]))
    return false;
  if (width == 0 && sensed != XMLRecognizer::UTF_8 && size - at >= 12)
  {
    char16_t start[6] = {};
    for (int i = 0; i < 6; ++i)
      start[i] = sensed == XMLRecognizer::UTF_16B ? static_cast<char16_t>(bytes[at + 2 * i] << 8 | bytes[at + 2 * i + 1])
                                                  : static_cast<char16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8);
    if (std::u16string_view(start, 5) == u"<?xml" && IsSpace(start[5]))
      return false;
  }

  std::u16string declaration;
  if (width != 0)
  {
    // Its characters up to the first '>', each of one width.
    bool closed = false;
    for (std::size_t i = at; !closed && i + width <= size && declaration.size() < kLongestFirstLine; i += width)
    {
      const unsigned char* unit = bytes + i;
      char32_t c = 0;
      if (ebcdic != nullptr)
      {
        XMLCh decoded = 0;
        XMLSize_t eaten = 0;
        if (ebcdic->transcodeFrom(unit, 1, &decoded, 1, eaten, m_sizes.data()) != 1)
          return false;
        c = decoded;
      }
      else if (width == 1)
        c = unit[0];
      else if (width == 2)
        c = sensed == XMLRecognizer::UTF_16B ? (char32_t{unit[0]} << 8 | unit[1]) : (unit[0] | char32_t{unit[1]} << 8);
      else
        c = sensed == XMLRecognizer::UCS_4B
              ? (char32_t{unit[0]} << 24 | char32_t{unit[1]} << 16 | char32_t{unit[2]} << 8 | unit[3])
              : (unit[0] | char32_t{unit[1]} << 8 | char32_t{unit[2]} << 16 | char32_t{unit[3]} << 24);
      // The reader takes the first line in ASCII from UTF-8, and fails at a
      // character beyond 16 bits from UCS-4.
      if ((width == 1 && ebcdic == nullptr && c >= 0x80) || c > 0xFFFF)
        return false;
      declaration += static_cast<char16_t>(c);
      closed = c == u'>';
    }
    if (!closed)
      return false;
  }
  // A first line read in UCS-4 may be content; one that begins as a
  // declaration but not with a blank after "<?xml" is left to the reader.
  std::optional<std::u16string> encoding = std::u16string();
  if (declaration.compare(0, 5, u"<?xml") == 0)
    encoding = DeclaredEncoding(declaration);
  if (!encoding)
    return false;
  m_transcoder.reset(TranscoderFor(sensed, *encoding));
  if (m_transcoder == nullptr)
    return false;
  m_begin = at + declaration.size() * width;
  m_decoded = m_begin;
  units = declaration;
  return true;
}

bool CXMLFileDecoder::Read(std::u16string& units)
{
  if (m_stopped || !m_readable)
    return Stop(units);
  if (!m_started)
  {
    m_started = true;
    Fill();
    if (!Start(units))
      return Stop(units);
    if (!units.empty())
      return true;
  }
  while (true)
  {
    if (m_begin < m_bytes.size())
    {
      units.resize(kBlock);
      XMLSize_t eaten = 0;
      XMLSize_t made = 0;
      try
      {
        made = m_transcoder->transcodeFrom(m_bytes.data() + m_begin, m_bytes.size() - m_begin, units.data(), kBlock,
                                           eaten, m_sizes.data());
      }
      // The reader stops at the bytes the transcoder refuses.
      catch (const xercesc::XMLException&)
      {
        return Stop(units);
      }
      m_begin += eaten;
      m_decoded += eaten;
      units.resize(made);
      if (made > 0)
        return true;
      if (eaten > 0)
        continue;
    }
    // Too few bytes held for a character: more, or the end.
    if (!Fill())
      return Stop(units);
  }
}

} // namespace Tessel::SkinEngine
