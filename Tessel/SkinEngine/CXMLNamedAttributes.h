#pragma once

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/CCharString.h"

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace Tessel::SkinEngine {

// The attributes of one XML start element, names and values transcoded to
// UTF-8 by the transcoder given (not owned).
class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
  explicit CXMLNamedAttributes(xercesc::XMLTranscoder* utf8);

  // Sets the attribute; a name already present has its value replaced.
  virtual void AddAttribute(const XMLCh* name, const XMLCh* value);

  // The text in UTF-8 (empty for null).
  static void Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, Core::CCharString& out);
  // The same into a string whose storage is reused from call to call.
  static void Transcode(xercesc::XMLTranscoder* utf8, const XMLCh* text, std::string& out);

private:
  xercesc::XMLTranscoder* m_utf8;
  std::string m_name;
  std::string m_value;
};

} // namespace Tessel::SkinEngine
