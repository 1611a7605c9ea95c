#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace Tessel::SkinEngine {

// A file's characters as the XML reader decodes them, for what must be
// counted in them before the reader reads them (the references and start
// tags of CExpansionBudget). The reader senses a family of encodings from
// the first bytes (a byte order mark, or "<?xml " written in UTF-16, UCS-4
// or EBCDIC; else UTF-8), reads the XML declaration in it, and reads the
// rest in the encoding the declaration names, switched as it switches:
// UTF-16 and UCS-4 by their generic names only within their own family,
// every other name, whatever alias of it, by the transcoder the library's
// transcoding service makes for it. Here the same service makes the same
// transcoder for the same name, so every encoding the reader accepts is
// decoded, each as the reader decodes it.
//
// What the reader would not read past, or might read otherwise, is left
// undecoded: a declaration it would not take as written (names other than
// version, encoding and standalone, repeated or out of order, a value it
// does not quote, a first line without '>'), an EBCDIC file that names no
// encoding, a name the service makes nothing of, and the bytes from the
// first one the transcoder refuses. The caller weighs what is left
// undecoded as it must.
//
// The XML library's transcoding service must be set up (CXercesPlatform),
// which the decoder does itself. Threads: the caller's.
class CXMLFileDecoder
{
public:
  // Opens the file; nothing is read before the first Read.
  explicit CXMLFileDecoder(const char* path);
  ~CXMLFileDecoder();
  CXMLFileDecoder(const CXMLFileDecoder&) = delete;
  CXMLFileDecoder& operator=(const CXMLFileDecoder&) = delete;

  // The next characters of the file in UTF-16, the declaration's among
  // them, in place of what units held. False, with units empty, once
  // nothing more can be decoded.
  bool Read(std::u16string& units);

  // Whether the file could be opened and read.
  bool IsReadable() const { return m_readable; }
  // The bytes of the file not decoded once Read has given false: none for
  // a file decoded to its end.
  std::size_t GetUndecodedBytes() const;

private:
  struct SFileCloser
  {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  // Senses the encoding and reads the declaration from the bytes held:
  // the declaration's characters go to units, and the transcoder for the
  // rest is made. False when the rest cannot be decoded as the reader
  // would.
  bool Start(std::u16string& units);
  // More bytes from the file behind those not yet decoded; false at its
  // end.
  bool Fill();
  // Stops decoding: what is left of the file stays undecoded.
  bool Stop(std::u16string& units);

  std::unique_ptr<std::FILE, SFileCloser> m_file;
  bool m_readable = false;
  std::size_t m_size = 0;
  bool m_started = false;
  bool m_stopped = false;
  std::vector<unsigned char> m_bytes;
  // The bytes held not decoded yet: [m_begin, m_bytes.size()).
  std::size_t m_begin = 0;
  // Bytes of the file decoded, or skipped as a mark, so far.
  std::size_t m_decoded = 0;
  std::unique_ptr<xercesc::XMLTranscoder> m_transcoder;
  std::vector<unsigned char> m_sizes;
};

} // namespace Tessel::SkinEngine
