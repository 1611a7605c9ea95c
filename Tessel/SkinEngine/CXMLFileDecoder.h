#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class ReaderMgr;
class XMLBuffer;
class XMLReader;
XERCES_CPP_NAMESPACE_END

namespace Tessel::SkinEngine {

// A file's characters as the XML reader decodes them, for what must be
// counted in them before the reader reads them (the references and start
// tags of CExpansionBudget). The decoding is the library's own: its reader
// class (XMLReader, through the reader manager the scanner reads with)
// senses the encoding from the first bytes, decodes the first line, and
// switches to the encoding the declaration names when told to; here the
// declaration is read with the scanner's calls in the scanner's order, so
// the reader switches at the same character, with the same characters
// decoded before it, and ends lines as for the parse (XML 1.1 included).
// Both classes are internal to Xerces-C: their headers are installed and
// their symbols exported, but they are no part of its documented interface,
// so CXMLFileDecoderTest reads every kind of file both ways, through the
// decoder and through the parser.
//
// A file the parse would not read to its end is left undecoded, whole: one
// whose declaration the scanner refuses (it stops at its first fatal
// error), that names an encoding it makes no converter for, that is EBCDIC
// and names none, or that holds bytes the transcoder refuses (whatever was
// handed out before them). The caller weighs what is left undecoded as it
// must.
//
// The XML library must be set up (CXercesPlatform), which the decoder does
// itself. Threads: the caller's.
class CXMLFileDecoder
{
public:
  // Opens the file and senses its encoding; nothing is decoded before the
  // first Read.
  explicit CXMLFileDecoder(const char* path);
  ~CXMLFileDecoder();
  CXMLFileDecoder(const CXMLFileDecoder&) = delete;
  CXMLFileDecoder& operator=(const CXMLFileDecoder&) = delete;

  // The next characters of the file after its XML declaration, in UTF-16,
  // in place of what units held. False, with units empty, once nothing
  // more can be decoded.
  bool Read(std::u16string& units);

  // Whether the file could be opened and read.
  bool IsReadable() const { return m_readable; }
  // The bytes of the file not decoded once Read has given false: none for
  // a file read to its end, all of them for one the reader stopped in.
  std::size_t GetUndecodedBytes() const;

private:
  // Reads the declaration, if the file begins with one, as the scanner
  // does, and switches the reader to the encoding it names. False where
  // the scanner would stop.
  bool ReadDeclaration();
  // After a pseudo-attribute's name: the blanks, "=", the blanks and the
  // quoted value, into value. False where the scanner would stop.
  bool ReadQuotedValue(xercesc::XMLBuffer& value);
  // Reads line ends as the declared version says; false for a version the
  // scanner refuses.
  bool TakeVersion(const XMLCh* version);

  std::unique_ptr<xercesc::ReaderMgr> m_readers;
  // The file's reader, owned by m_readers.
  xercesc::XMLReader* m_reader = nullptr;
  bool m_readable = false;
  bool m_started = false;
  bool m_stopped = false;
  // Whether the reader read the file to its end.
  bool m_whole = false;
  std::size_t m_size = 0;
};

} // namespace Tessel::SkinEngine
