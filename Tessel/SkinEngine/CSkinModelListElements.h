#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The list elements of the model language (PERSISTENT_PARAMS,
// PERSISTENT_OBJECTS and EXPOSED_OBJECTS) and the pre-parse declarations of
// the elements that refer to other objects by identifier.
class CSkinModelListElements
{
public:
  explicit CSkinModelListElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelListElements(const CSkinModelListElements&) = delete;
  CSkinModelListElements& operator=(const CSkinModelListElements&) = delete;

  void RegisterListElementHandlers(bool parsePass);
  void RegisterReferencePreParseHandlers();
  bool OnPersistentObjects(const Containers::IConstNamedAttributes& attributes);
  bool OnExposedObjects(const Containers::IConstNamedAttributes& attributes);
  bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);
  bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool PreParseParamSource(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveSource(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
