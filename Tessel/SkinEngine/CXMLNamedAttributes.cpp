#include "Tessel/SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>

namespace Tessel::SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes(xercesc::XMLTranscoder* utf8) : m_utf8(utf8) {}

void CXMLNamedAttributes::AddAttribute(const XMLCh* name, const XMLCh* value)
{
  Transcode(m_utf8, name, m_name);
  Transcode(m_utf8, value, m_value);
  SetValue(m_name, m_value);
}

void CXMLNamedAttributes::Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, Core::CCharString& out)
{
  out.Clear(false);
  if (text == nullptr || *text == 0)
    return;
  const xercesc::TranscodeToStr bytes(text, utf8);
  out.AppendBuffer(bytes.str(), static_cast<int>(bytes.length()));
}

} // namespace Tessel::SkinEngine
