/*
 * Stores and reads named values under one TinyXML element, in one of three layouts: children
 * tagged with the key, typed children carrying the key in an attribute, or attributes of the
 * element itself. Writes remove the old value and then add the new one as text or as a nested
 * child. Child lookups use an index built on first need. It holds raw pointers into the tree, so
 * code here that adds or removes children must update or drop it.
 */
#include "foundation/Serialization/CXmlBaseDataObject.h"

#include "foundation/Core/CCLocaleScope.h"
#include "foundation/Serialization/Base64.h"
#include "foundation/Serialization/CUtf8Text.h"
#include "foundation/Serialization/CXmlKeyEscaper.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <tinyxml.h>
#include <type_traits>

namespace Tessel::Serialization {

namespace {

// Any other number falls back to tag keys, so later comparisons need no case for an unknown style.
EXmlKeyStyle ToKeyStyle(int keyStyle)
{
  return keyStyle == kTypedKeys ? kTypedKeys : keyStyle == kAttributeKeys ? kAttributeKeys : kTagKeys;
}

// The copy is made with new[] and includes the terminator, so it outlives the XML tree and its
// receiver must release it with delete[].
char* CopyText(const char* text)
{
  const std::size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// The text TinyXML will print: well-formed UTF-8 only.
std::string PrintableText(const char* key, const char* text)
{
  if (CUtf8Text::IsWellFormed(text, std::strlen(text)))
    return text;
  std::fprintf(stderr, "XML data object: the value of \"%s\" is not UTF-8; its ill-formed bytes are replaced\n",
               CXmlKeyEscaper::ToName(key).c_str());
  return CUtf8Text::Repair(text);
}

// A text of white space only is kept in this attribute of its element: the
// parser drops a text node that holds nothing else, however it is escaped.
constexpr char kBlankTextAttribute[] = "blank";

// Empty text gives false and is stored as an ordinary text node; ReadString gives "" for a present
// key without text, so it survives a reload.
bool IsBlank(const char* text)
{
  return *text != '\0' && text[std::strspn(text, " \t\n\v\f\r")] == '\0';
}

// A number from the start of text (after white space) in the C locale;
// none when no number starts there or a finite text overflows the type.
template <typename T>
std::optional<T> ParseFloatingPoint(const char* text)
{
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = strtof_l(text, &end, Core::CCLocaleScope::GetCLocale());
  else
    parsed = strtod_l(text, &end, Core::CCLocaleScope::GetCLocale());
  // ERANGE alone does not decide, since underflow can set it too: as a double, "1e-400" is kept as
  // a tiny value or zero, while "1e400" is refused. A written "inf" is not a range error and
  // passes.
  if (end == text || (errno == ERANGE && std::isinf(parsed)))
    return std::nullopt;
  return parsed;
}

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int keyStyle)
  : m_element(element), m_keyStyle(ToKeyStyle(keyStyle))
{
}

CXmlBaseDataObject::~CXmlBaseDataObject() = default;

void CXmlBaseDataObject::SetElement(TiXmlElement* element)
{
  m_element = element;
  // The index points at children of the former element, so it is dropped and rebuilt at the next
  // lookup.
  m_childIndex.reset();
}

// Null for a typed child without a name attribute; the index skips such children, so no key finds
// them.
const char* CXmlBaseDataObject::GetChildKey(const TiXmlElement& child) const
{
  return m_keyStyle == kTypedKeys ? child.Attribute("name") : child.Value();
}

// Must escape exactly as AppendChild does for the same style, or a key just written would not be
// found again.
std::string CXmlBaseDataObject::ToStoredKey(const char* key) const
{
  return m_keyStyle == kTypedKeys ? CXmlKeyEscaper::ToValue(key) : CXmlKeyEscaper::ToName(key);
}

// Children that share a key are listed in document order, so the front of a list is the first of
// them.
CXmlBaseDataObject::CChildIndex& CXmlBaseDataObject::GetChildIndex() const
{
  if (m_childIndex == nullptr)
  {
    m_childIndex = std::make_unique<CChildIndex>();
    for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
      if (const char* childKey = GetChildKey(*child))
        (*m_childIndex)[childKey].push_back(child);
  }
  return *m_childIndex;
}

TiXmlElement* CXmlBaseDataObject::FindChildElement(const char* key) const
{
  if (m_element == nullptr || key == nullptr)
    return nullptr;
  const CChildIndex& index = GetChildIndex();
  const CChildIndex::const_iterator found = index.find(ToStoredKey(key));
  return found != index.end() ? found->second.front() : nullptr;
}

const char* CXmlBaseDataObject::FindText(const char* key) const
{
  if (m_element == nullptr || key == nullptr)
    return nullptr;
  if (m_keyStyle == kAttributeKeys)
    return m_element->Attribute(CXmlKeyEscaper::ToName(key).c_str());
  const TiXmlElement* child = FindChildElement(key);
  if (child == nullptr)
    return nullptr;
  const char* text = child->GetText();
  // Null here can mean an empty value as well as a missing key, which is why ReadString and
  // ReadData ask HasKey first.
  return text != nullptr ? text : child->Attribute(kBlankTextAttribute);
}

bool CXmlBaseDataObject::HasKey(const char* key) const
{
  if (m_element == nullptr || key == nullptr)
    return false;
  // Nested objects are child elements even with attribute keys, so a miss among the attributes
  // goes on to the children.
  if (m_keyStyle == kAttributeKeys && m_element->Attribute(CXmlKeyEscaper::ToName(key).c_str()) != nullptr)
    return true;
  return FindChildElement(key) != nullptr;
}

// True means that text was found, not that it parsed: for "abc" the result is true and value keeps
// what the caller put there, so callers should preset a default.
template <typename T>
bool CXmlBaseDataObject::ReadNumber(const char* key, T& value) const
{
  const char* text = FindText(key);
  if (text == nullptr)
    return false;
  if constexpr (std::is_floating_point_v<T>)
  {
    // The C library's parse, not the stream's: it also reads the "inf",
    // "-inf" and "nan" that the writer prints.
    const std::optional<T> parsed = ParseFloatingPoint<T>(text);
    if (parsed.has_value())
      value = *parsed;
  }
  else
  {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // Extraction can overwrite its target even when it fails, so it works on a temporary and the
    // caller's value stays intact.
    T parsed{};
    in >> parsed;
    if (!in.fail())
      value = parsed;
  }
  return true;
}

bool CXmlBaseDataObject::ReadBool(const char* key, bool& value) const
{
  return ReadNumber(key, value);
}

bool CXmlBaseDataObject::ReadInt(const char* key, int& value) const
{
  return ReadNumber(key, value);
}

bool CXmlBaseDataObject::ReadFloat(const char* key, float& value) const
{
  return ReadNumber(key, value);
}

bool CXmlBaseDataObject::ReadDouble(const char* key, double& value) const
{
  return ReadNumber(key, value);
}

bool CXmlBaseDataObject::ReadString(const char* key, char*& value) const
{
  if (!HasKey(key))
    return false;
  const char* text = FindText(key);
  value = CopyText(text != nullptr ? text : "");
  return true;
}

bool CXmlBaseDataObject::ReadData(const char* key, unsigned char*& data, int& size) const
{
  if (!HasKey(key))
    return false;
  const char* text = FindText(key);
  data = text != nullptr ? DecodeBase64(text, size) : nullptr;
  return true;
}

bool CXmlBaseDataObject::ReadObject(const char* key, IDeSerialize& object) const
{
  TiXmlElement* child = FindChildElement(key);
  if (child == nullptr)
    return false;
  const CXmlBaseDataObject nested(child, m_keyStyle);
  // False can mean either that the child is missing or that the object's own read failed.
  return object.DeSerialize(nested);
}

TiXmlElement* CXmlBaseDataObject::AppendChild(const char* key, const char* typedTag)
{
  TiXmlElement* child = nullptr;
  if (m_keyStyle == kTypedKeys)
  {
    child = new TiXmlElement(typedTag);
    child->SetAttribute("name", CXmlKeyEscaper::ToValue(key).c_str());
  }
  else
  {
    child = new TiXmlElement(CXmlKeyEscaper::ToName(key).c_str());
  }
  m_element->LinkEndChild(child);
  // The parent now owns the child. An index not built yet is left alone, since its first build
  // will pick this child up.
  if (m_childIndex != nullptr)
    (*m_childIndex)[GetChildKey(*child)].push_back(child);
  return child;
}

void CXmlBaseDataObject::StoreText(const char* key, const char* text, const char* typedTag)
{
  if (m_keyStyle == kAttributeKeys)
  {
    m_element->SetAttribute(CXmlKeyEscaper::ToName(key).c_str(), text);
    return;
  }
  TiXmlElement* child = AppendChild(key, typedTag);
  if (IsBlank(text))
    child->SetAttribute(kBlankTextAttribute, text);
  else
    child->LinkEndChild(new TiXmlText(text));
}

template <typename T>
bool CXmlBaseDataObject::WriteNumber(const char* key, const T& value, std::streamsize precision, const char* typedTag)
{
  if (m_element == nullptr || key == nullptr)
    return false;
  RemoveKey(key);
  std::ostringstream out;
  // The classic locale keeps the point as decimal sign, as ReadNumber expects; a "1,5" would read
  // back as 1.
  out.imbue(std::locale::classic());
  out.precision(precision);
  out << value;
  if (out.fail())
    return false;
  StoreText(key, out.str().c_str(), typedTag);
  return true;
}

bool CXmlBaseDataObject::WriteBool(const char* key, const bool& value)
{
  return WriteNumber(key, value, 5, "BOOL");
}

bool CXmlBaseDataObject::WriteInt(const char* key, const int& value)
{
  return WriteNumber(key, value, 14, "INTEGER");
}

bool CXmlBaseDataObject::WriteFloat(const char* key, const float& value)
{
  // Widening to double is exact, and 11 digits exceed the 9 a float needs to read back unchanged;
  // likewise 20 exceeds the 17 for a double.
  return WriteNumber(key, static_cast<double>(value), 11, "FLOAT");
}

bool CXmlBaseDataObject::WriteDouble(const char* key, const double& value)
{
  return WriteNumber(key, value, 20, "DOUBLE");
}

bool CXmlBaseDataObject::WriteString(const char* key, const char* value)
{
  if (m_element == nullptr || key == nullptr)
    return false;
  // Refused before RemoveKey runs, so an earlier value under the key stays.
  if (value == nullptr)
  {
    std::fprintf(stderr, "XML data object: null string for \"%s\" not written\n", CXmlKeyEscaper::ToName(key).c_str());
    return false;
  }
  RemoveKey(key);
  StoreText(key, PrintableText(key, value).c_str(), "STRING");
  return true;
}

bool CXmlBaseDataObject::WriteData(const char* key, const unsigned char* data, int size)
{
  if (m_element == nullptr || key == nullptr)
    return false;
  // Encoding comes before the removal for the same reason: if it yields null, the old value is
  // still there.
  const std::unique_ptr<char[]> text(EncodeBase64(data, size));
  if (text == nullptr)
    return false;
  RemoveKey(key);
  StoreText(key, text.get(), "DATA");
  return true;
}

bool CXmlBaseDataObject::WriteObject(const char* key, const ISerialize& object)
{
  if (m_element == nullptr || key == nullptr)
    return false;
  RemoveKey(key);
  // The child is linked before the object writes into it, so if Serialize fails, the partial
  // content stays and the former value is gone.
  CXmlBaseDataObject nested(AppendChild(key, "OBJECT"), m_keyStyle);
  return object.Serialize(nested);
}

bool CXmlBaseDataObject::RemoveKey(const char* key)
{
  if (m_element == nullptr || key == nullptr)
    return false;
  if (m_keyStyle == kAttributeKeys)
    m_element->RemoveAttribute(CXmlKeyEscaper::ToName(key).c_str());
  // Only the first child with the key is removed; with two of them, the second is what the next
  // read finds. The result is true even when nothing matched.
  CChildIndex& index = GetChildIndex();
  const CChildIndex::iterator found = index.find(ToStoredKey(key));
  if (found != index.end())
  {
    std::vector<TiXmlElement*>& children = found->second;
    // RemoveChild deletes the element, so its pointer must leave the index too. An emptied list is
    // erased because FindChildElement takes the front without checking.
    m_element->RemoveChild(children.front());
    children.erase(children.begin());
    if (children.empty())
      index.erase(found);
  }
  return true;
}

void CXmlBaseDataObject::Clear()
{
  if (m_element == nullptr)
    return;
  m_element->Clear();
  m_childIndex.reset();
  // The element's Clear drops child nodes but not attributes, so these are removed one at a time
  // from the front. Asking for the first again each round avoids stepping from a deleted
  // attribute.
  if (m_keyStyle == kAttributeKeys)
    while (const TiXmlAttribute* attribute = m_element->FirstAttribute())
      m_element->RemoveAttribute(attribute->Name());
}

} // namespace Tessel::Serialization
