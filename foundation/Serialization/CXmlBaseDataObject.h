#pragma once

#include "foundation/Serialization/EXmlKeyStyle.h"
#include "foundation/Serialization/IReadWriteDataStream.h"

#include <ios>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TiXmlElement;

namespace Tessel::Serialization {

// Read/write stream over one element of a TinyXML document: its values are
// the element's children (or attributes), as its key style says. Numbers are
// printed and parsed in the C locale; floats with 11 significant digits,
// doubles with 20, infinities and NaN as "inf", "-inf" and "nan"; raw bytes
// as base64. Keys that are not XML names are stored escaped (see
// CXmlKeyEscaper), so every document written reads back.
//
// A key names the first child that matches it in document order. The
// children are indexed by key on the first lookup, so that reading a
// document key by key takes time in proportion to its size; the element's
// children must then change only through this object (a nested object
// changes only its own element). Not locked: one thread at a time.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
  // The element is not owned (null: every operation fails). A key style
  // other than 1 or 2 is taken as kTagKeys.
  CXmlBaseDataObject(TiXmlElement* element, int keyStyle);
  ~CXmlBaseDataObject() override;

  CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
  CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

  // Reads of a missing key return false and leave the outputs untouched. A
  // present number that does not parse (or is out of the type's range) also
  // leaves the output untouched but reports true.
  bool ReadBool(const char* key, bool& value) const override;
  bool ReadInt(const char* key, int& value) const override;
  bool ReadFloat(const char* key, float& value) const override;
  bool ReadDouble(const char* key, double& value) const override;
  // A present key without text (an empty element, an object) reads as "".
  bool ReadString(const char* key, char*& value) const override;
  // A present key gives data the decoded block, or null when it holds no
  // text or no valid base64 (size then stays as it was).
  bool ReadData(const char* key, unsigned char*& data, int& size) const override;
  bool ReadObject(const char* key, IDeSerialize& object) const override;

  virtual bool HasKey(const char* key) const;

  // Every write removes the key first, so the new value is the element's
  // last child. Strings must be non-null; ill-formed UTF-8 in them is
  // replaced by U+FFFD (and logged), since TinyXML could not read it back.
  bool WriteBool(const char* key, const bool& value) override;
  bool WriteInt(const char* key, const int& value) override;
  bool WriteFloat(const char* key, const float& value) override;
  bool WriteDouble(const char* key, const double& value) override;
  bool WriteString(const char* key, const char* value) override;
  bool WriteData(const char* key, const unsigned char* data, int size) override;
  // The child stays even when the object's Serialize fails.
  bool WriteObject(const char* key, const ISerialize& object) override;

  virtual bool RemoveKey(const char* key);
  virtual void Clear();

protected:
  void SetElement(TiXmlElement* element);

private:
  // The children matching each stored key (tag, or "name" attribute of typed
  // keys), in document order: the first is the one a key names.
  using CChildIndex = std::unordered_map<std::string, std::vector<TiXmlElement*>>;

  // The key a child is indexed under; null for a typed child without a name.
  const char* GetChildKey(const TiXmlElement& child) const;
  // The stored form of a key: its tag, or its "name" value in typed keys.
  std::string ToStoredKey(const char* key) const;
  CChildIndex& GetChildIndex() const;
  TiXmlElement* FindChildElement(const char* key) const;
  // The value text under the key: the attribute (attribute keys) or the text
  // of the matching child; null when there is none.
  const char* FindText(const char* key) const;
  template <typename T>
  bool ReadNumber(const char* key, T& value) const;
  template <typename T>
  bool WriteNumber(const char* key, const T& value, std::streamsize precision, const char* typedTag);
  // Stores the text under the key; the key has been removed already.
  void StoreText(const char* key, const char* text, const char* typedTag);
  TiXmlElement* AppendChild(const char* key, const char* typedTag);

  TiXmlElement* m_element;
  EXmlKeyStyle m_keyStyle;
  // Built on the first lookup; dropped with the element's children.
  mutable std::unique_ptr<CChildIndex> m_childIndex;
};

} // namespace Tessel::Serialization
