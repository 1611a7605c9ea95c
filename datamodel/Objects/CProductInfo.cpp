/*
 * Keeps private copies of four product texts for as long as the record lives. Both copying
 * constructors end in the four-text one, so ownership starts there and ends in the destructor.
 */
#include "datamodel/Objects/CProductInfo.h"

#include <cstring>

namespace Tessel::DataModel::Objects {

namespace {

// An array-new copy of the text, or null for null.
char* CopyText(const char* text)
{
  if (text == nullptr)
    return nullptr;
  // One more byte for the terminating zero, which memcpy copies along: "1.0" takes 4.
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

} // namespace

CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* description)
  : m_name(CopyText(name)),
    m_version(CopyText(version)),
    m_copyright(CopyText(copyright)),
    m_description(CopyText(description))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
  : CProductInfo(other.GetName(), other.GetVersion(), other.GetCopyright(), other.GetDescription())
{
}

// Without the cast this constructor would delegate to itself.
CProductInfo::CProductInfo(const CProductInfo& other)
  : CProductInfo(static_cast<const IConstProductInfo&>(other))
{
}

CProductInfo::~CProductInfo()
{
  delete[] m_name;
  delete[] m_version;
  delete[] m_copyright;
  delete[] m_description;
}

} // namespace Tessel::DataModel::Objects
