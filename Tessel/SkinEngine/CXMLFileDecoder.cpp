#include "Tessel/SkinEngine/CXMLFileDecoder.h"

#include <cstring>

#include <sys/stat.h>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/XMLBuffer.hpp>
// Internal to the library, though installed and exported: see the header.
#include <xercesc/internal/ReaderMgr.hpp>
#include <xercesc/internal/XMLReader.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "Tessel/SkinEngine/CXercesPlatform.h"

namespace Tessel::SkinEngine {

using xercesc::XMLReader;
using xercesc::XMLString;
using xercesc::XMLUni;

namespace {

// Characters handed out at a time, at least (but at the end): the reader's
// own block.
constexpr std::size_t kBlock = std::size_t{16} << 10;
// The bytes held below which the reader reads more before it decodes: the
// scanner's, which the skin parser keeps. It decides how many characters a
// decoding yields, and so which of them are decoded before a declaration
// that the reader did not decode alone switches the encoding.
constexpr XMLSize_t kLowWaterMark = 100;

bool IsStandaloneValue(const XMLCh* text)
{
  return XMLString::equals(text, XMLUni::fgYesString) || XMLString::equals(text, XMLUni::fgNoString);
}

} // namespace

CXMLFileDecoder::CXMLFileDecoder(const char* path)
{
  struct stat status = {};
  if (path == nullptr || ::stat(path, &status) != 0 || !CXercesPlatform::Initialize())
    return;
  m_size = static_cast<std::size_t>(status.st_size);
  m_readers = std::make_unique<xercesc::ReaderMgr>();
  try
  {
    // The file's reader made as the scanner makes the document's.
    const xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
    const xercesc::LocalFileInputSource source(name.str());
    m_reader = m_readers->createReader(source, true, XMLReader::RefFrom_NonLiteral, XMLReader::Type_General,
                                       XMLReader::Source_External, false, kLowWaterMark);
    if (m_reader == nullptr)
      return;
    m_readers->pushReader(m_reader, nullptr);
    m_readable = true;
  }
  // A first line the reader cannot decode: the parse ends before it.
  catch (const xercesc::TranscodingException&)
  {
    m_reader = nullptr;
    m_readable = true;
    m_stopped = true;
  }
  catch (const xercesc::XMLException&)
  {
    m_reader = nullptr;
  }
}

CXMLFileDecoder::~CXMLFileDecoder() = default;

std::size_t CXMLFileDecoder::GetUndecodedBytes() const { return m_whole ? 0 : m_size; }

bool CXMLFileDecoder::ReadDeclaration()
{
  xercesc::ReaderMgr& readers = *m_readers;
  // Whether the file begins with a declaration: "<?xml" and a blank.
  if (readers.peekNextChar() != xercesc::chOpenAngle || !readers.peekString(XMLUni::fgXMLDeclString))
    return true;
  if (!readers.skippedString(XMLUni::fgXMLDeclStringSpace) && !readers.skippedString(XMLUni::fgXMLDeclStringHTab) &&
      !readers.skippedString(XMLUni::fgXMLDeclStringLF) && !readers.skippedString(XMLUni::fgXMLDeclStringCR))
    return true;

  // Its names, each after a blank, once, in this order, version first; any
  // other is a fatal error, at which the scanner stops.
  static const XMLCh* const kNames[] = {XMLUni::fgVersionString, XMLUni::fgEncodingString, XMLUni::fgStandaloneString};
  xercesc::XMLBuffer name;
  xercesc::XMLBuffer value;
  xercesc::XMLBuffer encoding;
  bool named = false;
  std::size_t next = 0;
  while (true)
  {
    bool blank = false;
    readers.skipPastSpaces(blank, true);
    if (readers.lookingAtChar(xercesc::chQuestion))
      break;
    if (!blank && next > 0)
      return false;
    readers.getUpToCharOrWS(name, xercesc::chEqual);
    std::size_t index = next;
    while (index < std::size(kNames) && !XMLString::equals(name.getRawBuffer(), kNames[index]))
      ++index;
    if (index == std::size(kNames) || (next == 0 && index != 0) || !ReadQuotedValue(value))
      return false;
    next = index + 1;
    const XMLCh* text = value.getRawBuffer();
    if (index == 1)
    {
      if (!XMLString::isValidEncName(text))
        return false;
      encoding.set(text);
      named = true;
    }
    else if (!(index == 0 ? TakeVersion(text) : IsStandaloneValue(text)))
    {
      return false;
    }
  }
  if (next == 0 || !readers.skippedChar(xercesc::chQuestion) || !readers.skippedChar(xercesc::chCloseAngle))
    return false;
  // A name that contradicts the family sensed (UTF-16 named in a file of
  // bytes) keeps the encoding sensed, as the scanner does with a warning; a
  // name the reader makes no converter for throws.
  if (named)
    m_reader->setEncoding(encoding.getRawBuffer());
  return true;
}

bool CXMLFileDecoder::TakeVersion(const XMLCh* version)
{
  // Line ends are read as the version says from here on.
  if (XMLString::equals(version, XMLUni::fgVersion1_1))
    m_readers->setXMLVersion(XMLReader::XMLV1_1);
  else if (XMLString::startsWith(version, XMLUni::fgVersion1))
    m_readers->setXMLVersion(XMLReader::XMLV1_0);
  else
    return false;
  return true;
}

bool CXMLFileDecoder::ReadQuotedValue(xercesc::XMLBuffer& value)
{
  xercesc::ReaderMgr& readers = *m_readers;
  bool blank = false;
  readers.skipPastSpaces(blank, true);
  if (!readers.skippedChar(xercesc::chEqual))
    return false;
  readers.skipPastSpaces(blank, true);
  XMLCh quote = 0;
  if (!readers.skipIfQuote(quote))
    return false;
  value.reset();
  for (XMLCh c = readers.getNextChar(); c != quote; c = readers.getNextChar())
  {
    if (c == 0)
      return false;
    value.append(c);
  }
  return true;
}

bool CXMLFileDecoder::Read(std::u16string& units)
{
  units.clear();
  if (m_stopped || !m_readable)
    return false;
  try
  {
    if (!m_started)
    {
      m_started = true;
      if (!ReadDeclaration())
      {
        m_stopped = true;
        return false;
      }
    }
    xercesc::XMLBuffer run(kBlock);
    while (units.size() < kBlock)
    {
      // The characters that need nothing done, then one that may (the end
      // of a line, read as the parse reads it).
      run.reset();
      m_reader->movePlainContentChars(run);
      units.append(run.getRawBuffer(), run.getLen());
      XMLCh c = 0;
      if (!m_reader->getNextChar(c))
      {
        m_whole = true;
        m_stopped = true;
        break;
      }
      units += c;
    }
  }
  // The file could not be read further.
  catch (const xercesc::XMLPlatformUtilsException&)
  {
    m_readable = false;
    m_stopped = true;
  }
  // What the reader refuses ends the parse: bytes its transcoder refuses,
  // an encoding it makes no converter for, an EBCDIC file naming none.
  catch (const xercesc::XMLException&)
  {
    m_stopped = true;
  }
  return !units.empty();
}

} // namespace Tessel::SkinEngine
