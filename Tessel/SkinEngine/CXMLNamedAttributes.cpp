#include "Tessel/SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

namespace Tessel::SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes(xercesc::XMLTranscoder* utf8) : m_utf8(utf8) {}

namespace {

// A reused buffer above this size is given back once used: one long
// attribute would otherwise keep its size for as long as the buffer lives.
constexpr std::size_t kKeptBufferBytes = std::size_t{64} << 10;

void GiveBackIfLong(std::string& buffer)
{
  if (buffer.capacity() > kKeptBufferBytes)
    std::string().swap(buffer);
}

// The UTF-8 length of UTF-16 text as the transcoder writes it: a leading
// surrogate takes the unit after it into one four-byte character.
std::size_t Utf8Length(const XMLCh* text, XMLSize_t length)
{
  std::size_t bytes = 0;
  for (XMLSize_t i = 0; i < length; ++i)
  {
    const XMLCh unit = text[i];
    if (unit < 0x80)
      bytes += 1;
    else if (unit < 0x800)
      bytes += 2;
    else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length)
    {
      bytes += 4;
      ++i;
    }
    else
      bytes += 3;
  }
  return bytes;
}

} // namespace

void CXMLNamedAttributes::AddAttribute(const XMLCh* name, const XMLCh* value)
{
  Transcode(m_utf8, name, m_name);
  Transcode(m_utf8, value, m_value);
  SetValue(m_name.c_str(), m_value.c_str());
  GiveBackIfLong(m_value);
}

void CXMLNamedAttributes::Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, Core::CCharString& out)
{
  // Element names and attributes are read by the ten thousand: the bytes go
  // through a buffer of the thread's instead of a fresh one each time.
  thread_local std::string bytes;
  Transcode(utf8, text, bytes);
  out.Clear(false);
  if (!bytes.empty())
    out.AppendBuffer(bytes.data(), static_cast<int>(bytes.size()));
  GiveBackIfLong(bytes);
}

void CXMLNamedAttributes::Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, std::string& out)
{
  out.clear();
  if (text == nullptr || *text == 0)
    return;
  const XMLSize_t length = xercesc::XMLString::stringLen(text);
  // Sized to the text: a hostile attribute of megabytes is held twice at
  // most (here and in the attribute set), not in three bytes a unit.
  out.resize(Utf8Length(text, length));
  std::size_t written = 0;
  for (XMLSize_t done = 0; done < length;)
  {
    XMLSize_t eaten = 0;
    written += utf8->transcodeTo(text + done, length - done, reinterpret_cast<XMLByte*>(&out[written]),
                                 out.size() - written, eaten, xercesc::XMLTranscoder::UnRep_Throw);
    done += eaten;
    // Stopped short: a last unit the transcoder keeps for a pair, or a
    // count that differed from its own; room for one more character.
    if (eaten == 0)
    {
      if (out.size() - written >= 4)
        break;
      out.resize(out.size() + 4);
    }
  }
  out.resize(written);
}

} // namespace Tessel::SkinEngine
