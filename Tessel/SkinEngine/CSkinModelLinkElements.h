#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The parameter link elements of the model language: PARAM_LINK,
// PARAM_TO_STRING_LINK and PARAM_CONNECTION, the readers of link ends, and
// the value-format reader that text widgets share.
class CSkinModelLinkElements
{
public:
  explicit CSkinModelLinkElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelLinkElements(const CSkinModelLinkElements&) = delete;
  CSkinModelLinkElements& operator=(const CSkinModelLinkElements&) = delete;

  void RegisterLinkElementHandlers(bool parsePass);
  bool ReadLinkEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                    Core::CCharString& to);
  bool ReadConnectionIds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& id1,
                         Core::CCharString& id2);
  void NoteLink(const Core::CCharString& from, const Core::CCharString& to);
  bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
  bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);
  bool OnParamLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamToStringLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamConnection(const Containers::IConstNamedAttributes& attributes);
  bool ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                  const Containers::IConstNamedAttributes& attributes);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
