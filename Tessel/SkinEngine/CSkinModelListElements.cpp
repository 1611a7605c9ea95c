#include "Tessel/SkinEngine/CSkinModelListElements.h"

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/CCharStringTokenizer.h"

namespace Tessel::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;

constexpr char kPersistentParamsElement[] = "PERSISTENT_PARAMS";
constexpr char kPersistentObjectsElement[] = "PERSISTENT_OBJECTS";
constexpr char kExposedObjectsElement[] = "EXPOSED_OBJECTS";

// Every ";"-separated token of list, empty ones included; nothing for an
// absent or empty list.
void DeclareTokens(ISkinModelExposure& exposure, const char* list)
{
  if (list == nullptr)
    return;
  const Core::CCharString source(list);
  Core::CCharStringTokenizer tokens(source, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    exposure.DeclareReference(tokens.GetToken());
}

bool IsNonEmpty(const char* text)
{
  return text != nullptr && *text != '\0';
}

} // namespace

void CSkinModelListElements::RegisterListElementHandlers(bool parsePass)
{
  m_owner.RegisterStartHandler(kPersistentParamsElement, parsePass ? &CSkinModelFactory::OnPersistentObjects
                                                           : &CSkinModelFactory::PreParseObjectLists);
  m_owner.RegisterStartHandler(kPersistentObjectsElement, parsePass ? &CSkinModelFactory::OnPersistentObjects
                                                            : &CSkinModelFactory::PreParseObjectLists);
  m_owner.RegisterStartHandler(kExposedObjectsElement,
                       parsePass ? &CSkinModelFactory::OnExposedObjects : &CSkinModelFactory::PreParseObjectLists);
}

void CSkinModelListElements::RegisterReferencePreParseHandlers()
{
  m_owner.RegisterStartHandler("CURVE_LINK", &CSkinModelFactory::PreParseLink);
  m_owner.RegisterStartHandler("STRING_LINK", &CSkinModelFactory::PreParseLink);
  m_owner.RegisterStartHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::PreParseLink);
  m_owner.RegisterStartHandler("PARAM_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  m_owner.RegisterStartHandler("CURVE_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  m_owner.RegisterStartHandler("STRING_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  m_owner.RegisterStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamSource);
  m_owner.RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamSource);
  m_owner.RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseCurveSource);
  m_owner.RegisterStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
  m_owner.RegisterStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
}

// "param_ids" wins over "object_ids", even when empty.
bool CSkinModelListElements::OnPersistentObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("param_ids");
  if (ids == nullptr)
    ids = attributes.GetValue("object_ids");
  if (IsNonEmpty(ids))
    m_owner.AddPersistentId(ids);
  return true;
}

// "param_ids" is declared by the pre-parse but not exposed here.
bool CSkinModelListElements::OnExposedObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("object_ids");
  if (IsNonEmpty(ids))
    m_owner.m_linkQueue.AddExposedId(ids);
  return true;
}

bool CSkinModelListElements::PreParseObjectLists(const Attributes& attributes)
{
  DeclareTokens(*m_owner.m_exposure, attributes.GetValue("object_ids"));
  DeclareTokens(*m_owner.m_exposure, attributes.GetValue("param_ids"));
  return true;
}

// A missing end has been logged; the pass goes on.
bool CSkinModelListElements::PreParseMultiLink(const Attributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (m_owner.ReadLinkEnds(attributes, from, to))
  {
    DeclareTokens(*m_owner.m_exposure, from);
    DeclareTokens(*m_owner.m_exposure, to);
  }
  return true;
}

bool CSkinModelListElements::PreParseParamSource(const Attributes& attributes)
{
  m_owner.DeclareIdAttribute(attributes, "param_id");
  return m_owner.PreParseObject(attributes);
}

bool CSkinModelListElements::PreParseCurveSource(const Attributes& attributes)
{
  m_owner.DeclareIdAttribute(attributes, "curve_id");
  return m_owner.PreParseObject(attributes);
}

bool CSkinModelListElements::PreParseCurveValueParam(const Attributes& attributes)
{
  m_owner.DeclareIdAttribute(attributes, "curve_id");
  m_owner.DeclareIdAttribute(attributes, "x_param_id");
  return m_owner.PreParseObject(attributes);
}

bool CSkinModelListElements::PreParseSurfaceValueParam(const Attributes& attributes)
{
  m_owner.DeclareIdAttribute(attributes, "surface_id");
  m_owner.DeclareIdAttribute(attributes, "x_param_id");
  m_owner.DeclareIdAttribute(attributes, "y_param_id");
  return m_owner.PreParseObject(attributes);
}

} // namespace Tessel::SkinEngine
