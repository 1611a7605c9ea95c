#pragma once

#include <tinyxml.h>

namespace Tessel::Serialization {

// Owns the TinyXML document of an XML data object. It is the first base of
// CXmlDataObject, so the document exists before the stream part is bound to
// its root.
class CXmlDocHolder
{
public:
  CXmlDocHolder(const CXmlDocHolder&) = delete;
  CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;

protected:
  // A declaration (version "1.0", encoding "utf-8") and one root element
  // named by rootName (escaped like a key when it is not an XML name).
  explicit CXmlDocHolder(const char* rootName);
  ~CXmlDocHolder();

  TiXmlDocument m_document;
};

} // namespace Tessel::Serialization
