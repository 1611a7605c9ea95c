/*
 * Turns the list elements of a model text into identifiers recorded for its link phase. Each
 * element has two handlers, and the flag given at registration picks one: the pre-parse handler
 * only declares what the attributes name, the parse handler only adds the raw text to the
 * context's link queue. No handler looks an object up or splits a list itself.
 */
#include "Tessel/SkinEngine/CSkinModelListElements.h"

#include "foundation/Containers/IConstNamedAttributes.h"

namespace Tessel::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;

constexpr char kPersistentParamsElement[] = "PERSISTENT_PARAMS";
constexpr char kPersistentObjectsElement[] = "PERSISTENT_OBJECTS";
constexpr char kExposedObjectsElement[] = "EXPOSED_OBJECTS";

bool IsNonEmpty(const char* text)
{
  return text != nullptr && *text != '\0';
}

} // namespace

void CSkinModelListElements::RegisterHandlers(bool parsePass)
{
  using Self = CSkinModelListElements;
  // Both persistent elements share one handler, so either accepts "param_ids" as well as
  // "object_ids".
  m_context.RegisterStartHandler(kPersistentParamsElement, *this,
                                 parsePass ? &Self::OnPersistentObjects : &Self::PreParseObjectLists);
  m_context.RegisterStartHandler(kPersistentObjectsElement, *this,
                                 parsePass ? &Self::OnPersistentObjects : &Self::PreParseObjectLists);
  m_context.RegisterStartHandler(kExposedObjectsElement, *this,
                                 parsePass ? &Self::OnExposedObjects : &Self::PreParseObjectLists);
}

// "param_ids" wins over "object_ids", even when empty.
bool CSkinModelListElements::OnPersistentObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("param_ids");
  // The fallback tests for null, not for emptiness: param_ids="" beside object_ids="a;b" records
  // nothing.
  if (ids == nullptr)
    ids = attributes.GetValue("object_ids");
  if (IsNonEmpty(ids))
    m_context.GetLinkQueue().AddPersistentId(ids);
  return true;
}

// "param_ids" is declared by the pre-parse but not exposed here.
bool CSkinModelListElements::OnExposedObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("object_ids");
  if (IsNonEmpty(ids))
    m_context.GetLinkQueue().AddExposedId(ids);
  return true;
}

bool CSkinModelListElements::PreParseObjectLists(const Attributes& attributes)
{
  // An absent attribute is passed on as null, untested, so DeclareEntries has to accept null.
  m_context.DeclareEntries(attributes.GetValue("object_ids"));
  m_context.DeclareEntries(attributes.GetValue("param_ids"));
  return true;
}

} // namespace Tessel::SkinEngine
