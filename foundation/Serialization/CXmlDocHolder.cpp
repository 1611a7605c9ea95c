#include "foundation/Serialization/CXmlDocHolder.h"

#include "foundation/Serialization/CXmlKeyEscaper.h"

namespace Tessel::Serialization {

namespace {

// Text values keep their spaces and line breaks. TinyXML's switch is process
// wide; every parse of ours goes through a document built here, so setting it
// on the first construction (thread-safely, once) puts it before any parse.
void KeepWhiteSpace()
{
  static const bool s_set = [] {
    TiXmlBase::SetCondenseWhiteSpace(false);
    return true;
  }();
  (void)s_set;
}

} // namespace

CXmlDocHolder::CXmlDocHolder(const char* rootName)
{
  KeepWhiteSpace();
  m_document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  m_document.LinkEndChild(new TiXmlElement(CXmlKeyEscaper::ToName(rootName).c_str()));
}

CXmlDocHolder::~CXmlDocHolder() = default;

} // namespace Tessel::Serialization
