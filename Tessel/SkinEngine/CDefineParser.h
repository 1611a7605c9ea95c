#pragma once

#include <memory>

#include "foundation/Containers/INamedAttributes.h"
#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Serialization/CSerializableNamedAttributes.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// The element definitions of a parse: each defined element name with its
// default attributes, "base_type" (the element it stands for) among them.
// Names match exactly, case included.
//
// Stored as "itemsCount" and one named attribute set per definition under
// "item" + index; reading makes no "base_type" check. Belongs to the thread
// that parses.
class CDefineParser : public virtual Serialization::ISerializable
{
public:
  // Errors and warnings go to the log (not owned, may be null).
  explicit CDefineParser(CoreUtilities::CMemMessageLog* log);
  ~CDefineParser() override;
  CDefineParser(const CDefineParser&) = delete;
  CDefineParser& operator=(const CDefineParser&) = delete;

  // Records a definition; one of a name already defined is replaced by the
  // new attributes, whatever they are (with a warning).
  void Define(const char* name, Containers::INamedAttributes& attributes);
  // Adds a new definition, refused (with an error) when "base_type" is
  // missing or names the defined element itself.
  void AddDefinition(const char* name, Containers::INamedAttributes& attributes);
  // Removes a definition; an undefined name is no error.
  void Undefine(const char* name);

  // The definition's "base_type", or null when the name has no definition or
  // its definition has none. The text belongs to the definition.
  const char* GetBaseType(const char* name) const;
  // GetBaseType, after copying into the attributes written at a use every
  // default they lack (written values win).
  const char* ResolveDefinedElement(const char* name, Containers::INamedAttributes& attributes) const;

  void Clear();

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Adds the stored definitions (a name already defined keeps its
  // definition); false at the first that fails to read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  using CMap = Containers::TTextKeyMap<std::unique_ptr<Serialization::CSerializableNamedAttributes>>;

  const Containers::CNamedAttributes* Find(const char* name) const;
  void Log(int kind, const char* name, const char* text) const;

  CoreUtilities::CMemMessageLog* m_log;
  CMap m_definitions;
};

} // namespace Tessel::SkinEngine
