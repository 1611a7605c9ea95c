#include "Tessel/SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

namespace Tessel::SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes(xercesc::XMLTranscoder* utf8) : m_utf8(utf8) {}

void CXMLNamedAttributes::AddAttribute(const XMLCh* name, const XMLCh* value)
{
  Transcode(m_utf8, name, m_name);
  Transcode(m_utf8, value, m_value);
  SetValue(m_name.c_str(), m_value.c_str());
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
}

void CXMLNamedAttributes::Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, std::string& out)
{
  out.clear();
  if (text == nullptr || *text == 0)
    return;
  const XMLSize_t length = xercesc::XMLString::stringLen(text);
  // Three bytes a UTF-16 unit hold any text (a pair of surrogates takes four);
  // the loop only guards against a transcoder stopping short.
  out.resize(3 * length + 1);
  std::size_t written = 0;
  for (XMLSize_t done = 0; done < length;)
  {
    XMLSize_t eaten = 0;
    written += utf8->transcodeTo(text + done, length - done, reinterpret_cast<XMLByte*>(&out[written]),
                                 out.size() - written, eaten, xercesc::XMLTranscoder::UnRep_Throw);
    done += eaten;
    if (eaten == 0)
    {
      if (out.size() - written >= 8)
        break;
      out.resize(2 * out.size());
    }
  }
  out.resize(written);
}

} // namespace Tessel::SkinEngine
