#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::SkinEngine {

// The list elements of the model language. PERSISTENT_PARAMS and
// PERSISTENT_OBJECTS record "param_ids" when present, else "object_ids",
// as one entry of the persistent identifiers; EXPOSED_OBJECTS records
// "object_ids" alone for exposure. An absent or empty value records
// nothing. The pre-parse declares every ";"-separated identifier of both
// attributes (empty ones included), so that what they name is built.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelListElements
{
public:
  explicit CSkinModelListElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelListElements(const CSkinModelListElements&) = delete;
  CSkinModelListElements& operator=(const CSkinModelListElements&) = delete;

  void RegisterHandlers(bool parsePass);

private:
  bool OnPersistentObjects(const Containers::IConstNamedAttributes& attributes);
  bool OnExposedObjects(const Containers::IConstNamedAttributes& attributes);
  bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
