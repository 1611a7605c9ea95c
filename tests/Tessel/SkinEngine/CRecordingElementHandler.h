#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Containers/CNamedAttributes.h"
#include "Tessel/SkinEngine/IParserElementHandler.h"

namespace Tessel::SkinEngine::Testing {

// The attributes of a set as "name=value" words in name order, joined by
// spaces.
inline std::string Describe(const Containers::IConstNamedAttributes& attributes)
{
  std::map<std::string, std::string> sorted;
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd(); names->GoToNext(), values->GoToNext())
    sorted[names->GetValue()] = values->GetValue();
  std::string text;
  for (const auto& pair : sorted)
    text += (text.empty() ? "" : " ") + pair.first + "=" + pair.second;
  return text;
}

// A set from "name", "value" pairs.
inline Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
  Containers::CNamedAttributes attributes;
  for (const auto& pair : pairs)
    attributes.SetValue(pair.first, pair.second);
  return attributes;
}

// Records every element it receives: "<A w=1>" for a start (attributes in
// name order), "</A>" for an end.
class CRecordingElementHandler : public virtual IParserElementHandler
{
public:
  bool DispatchStartElement(const char* name, Containers::CNamedAttributes& attributes) override
  {
    const std::string described = Describe(attributes);
    calls.push_back("<" + std::string(name) + (described.empty() ? "" : " " + described) + ">");
    return true;
  }
  bool DispatchEndElement(const char* name) override
  {
    calls.push_back("</" + std::string(name) + ">");
    return true;
  }

  std::vector<std::string> calls;
};

} // namespace Tessel::SkinEngine::Testing
