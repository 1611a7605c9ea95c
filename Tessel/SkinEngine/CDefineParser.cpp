/*
 * Keeps a map from element names to default attribute sets, and merges those defaults into
 * elements that use a defined name. Define is the entry that replaces, while AddDefinition and
 * DeSerialize only ever insert. Lookups go through Find, and the pointers handed out refer to text
 * inside the map, so they last only until that definition is replaced, erased or cleared.
 */
#include "Tessel/SkinEngine/CDefineParser.h"

#include <cstring>

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "Tessel/SkinEngine/TNamedItemsSerializer.h"

namespace Tessel::SkinEngine {

CDefineParser::CDefineParser(CoreUtilities::CMemMessageLog* log) : m_log(log) {}

CDefineParser::~CDefineParser() = default;

void CDefineParser::Log(int kind, const char* name, const char* text) const
{
  // A null log silences messages only; callers refuse or replace just the same.
  if (m_log == nullptr)
    return;
  m_log->LogComposed(kind, [name, text] {
    Core::CCharString message(name);
    message.Append(text);
    return message;
  });
}

void CDefineParser::Define(const char* name, Containers::INamedAttributes& attributes)
{
  if (name == nullptr)
    return;
  // The pointer to the stored set allows a replacement in place, without a second lookup or a new
  // map entry.
  std::unique_ptr<Serialization::CSerializableNamedAttributes>* found = m_definitions.Find(name);
  if (found == nullptr)
  {
    AddDefinition(name, attributes);
    return;
  }
  Containers::CNamedAttributes& definition = (*found)->GetAttributes();
  // Emptied first, or old defaults would survive: replacing base_type=A, width=10 with base_type=B
  // must leave no width.
  definition.Clear();
  definition.CopyValues(attributes);
  Log(CoreUtilities::CMemMessageLog::kWarning, name,
      ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::AddDefinition(const char* name, Containers::INamedAttributes& attributes)
{
  if (name == nullptr)
    return;
  const char* base = attributes.GetValue("base_type");
  if (base == nullptr)
  {
    Log(CoreUtilities::CMemMessageLog::kError, name,
        ": invalid definition, the mandatory 'base_type' attribute is not defined");
    return;
  }
  // The comparison is exact, so Button may be based on button.
  if (std::strcmp(base, name) == 0)
  {
    Log(CoreUtilities::CMemMessageLog::kError, name, ": base_type cannot be the same as the defined element name.");
    return;
  }
  auto definition = std::make_unique<Serialization::CSerializableNamedAttributes>();
  definition->GetAttributes().CopyValues(attributes);
  // When called directly with a name already present, this keeps the old definition and drops the
  // new one without a message.
  m_definitions.TryEmplace(name, std::move(definition));
}

void CDefineParser::Undefine(const char* name)
{
  m_definitions.Erase(name);
}

const Containers::CNamedAttributes* CDefineParser::Find(const char* name) const
{
  const std::unique_ptr<Serialization::CSerializableNamedAttributes>* found = m_definitions.Find(name);
  return found != nullptr ? &(*found)->GetAttributes() : nullptr;
}

const char* CDefineParser::GetBaseType(const char* name) const
{
  const Containers::CNamedAttributes* definition = Find(name);
  return definition != nullptr ? definition->GetValue("base_type") : nullptr;
}

const char* CDefineParser::ResolveDefinedElement(const char* name, Containers::INamedAttributes& attributes) const
{
  const Containers::CNamedAttributes* definition = Find(name);
  if (definition == nullptr)
    return nullptr;
  // Two iterators over the same set advance in step, pairing each name with its value, so testing
  // the end of one is enough. With defaults base_type=Button, width=10 and an element that wrote
  // width=20, the element keeps 20 and gains base_type=Button.
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(definition->GetNameIterator());
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(definition->GetValueIterator());
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd(); names->GoToNext(), values->GoToNext())
    if (attributes.GetValue(names->GetValue()) == nullptr)
      attributes.SetValue(names->GetValue(), values->GetValue());
  // Taken from the definition, not from the merged attributes, so a base_type written on the
  // element does not change the result.
  return definition->GetValue("base_type");
}

void CDefineParser::Clear() { m_definitions.Clear(); }

bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
  // The stored form is left to the serializer, which DeSerialize must use with the same item type.
  return TNamedItemsSerializer<Serialization::CSerializableNamedAttributes>::Serialize(stream, m_definitions);
}

bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream)
{
  return TNamedItemsSerializer<Serialization::CSerializableNamedAttributes>::DeSerialize(
    stream, [this](const char* name, std::unique_ptr<Serialization::CSerializableNamedAttributes> definition) {
      // A definition already present stays.
      m_definitions.TryEmplace(name, std::move(definition));
    });
}

} // namespace Tessel::SkinEngine
