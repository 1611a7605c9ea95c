// The list elements of the model language (PERSISTENT_PARAMS,
// PERSISTENT_OBJECTS and EXPOSED_OBJECTS) and the pre-parse declarations of
// the elements that refer to other objects by identifier.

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
  // Lets callers pass the result of GetValue directly, as an attribute that is not there comes
  // back as null.
  if (list == nullptr)
    return;
  const Core::CCharString source(list);
  Core::CCharStringTokenizer tokens(source, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    exposure.DeclareReference(tokens.GetToken());
}

// Treats a missing attribute and an empty one alike, so that neither adds a blank entry to the
// identifier lists.
bool IsNonEmpty(const char* text)
{
  return text != nullptr && *text != '\0';
}

} // namespace

void CSkinModelFactory::RegisterListElementHandlers(bool parsePass)
{
  // Both persistent elements share one handler in each pass. The element name therefore does not
  // decide which attribute is read, and PERSISTENT_OBJECTS accepts "param_ids" as well.
  RegisterStartHandler(kPersistentParamsElement, parsePass ? &CSkinModelFactory::OnPersistentObjects
                                                           : &CSkinModelFactory::PreParseObjectLists);
  RegisterStartHandler(kPersistentObjectsElement, parsePass ? &CSkinModelFactory::OnPersistentObjects
                                                            : &CSkinModelFactory::PreParseObjectLists);
  RegisterStartHandler(kExposedObjectsElement,
                       parsePass ? &CSkinModelFactory::OnExposedObjects : &CSkinModelFactory::PreParseObjectLists);
}

// For the pre-parse only: these handlers declare references and create no links. CURVE_LINK and
// STRING_LINK are registered under the same names for the parse, with OnCurveLink and
// OnStringLink.
void CSkinModelFactory::RegisterReferencePreParseHandlers()
{
  RegisterStartHandler("CURVE_LINK", &CSkinModelFactory::PreParseLink);
  RegisterStartHandler("STRING_LINK", &CSkinModelFactory::PreParseLink);
  RegisterStartHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::PreParseLink);
  RegisterStartHandler("PARAM_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterStartHandler("CURVE_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterStartHandler("STRING_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamSource);
  RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamSource);
  RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseCurveSource);
  RegisterStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
  RegisterStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
}

// "param_ids" wins over "object_ids", even when empty.
bool CSkinModelFactory::OnPersistentObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("param_ids");
  // Tests for null, not for emptiness. With param_ids="" and object_ids="a;b", ids stays the empty
  // text and nothing is made persistent.
  if (ids == nullptr)
    ids = attributes.GetValue("object_ids");
  // The list is handed over whole, separators included; it is split at ";" only in the link phase,
  // when the objects exist. An element without identifiers is accepted and does nothing.
  if (IsNonEmpty(ids))
    AddPersistentId(ids);
  return true;
}

// "param_ids" is declared by the pre-parse but not exposed here.
bool CSkinModelFactory::OnExposedObjects(const Attributes& attributes)
{
  const char* ids = attributes.GetValue("object_ids");
  // Kept for the link phase in the same way, since the objects named may come later in the text.
  if (IsNonEmpty(ids))
    AppendId(m_exposedIds, ids);
  return true;
}

// Declares both attributes even where the parse will use just one. For object_ids="a;b" and
// param_ids="c", the references a, b and c are declared, although a persistent element then keeps
// only c. A reference too many costs little here, while a missing one could leave an object
// unbuilt.
bool CSkinModelFactory::PreParseObjectLists(const Attributes& attributes)
{
  DeclareTokens(*m_exposure, attributes.GetValue("object_ids"));
  DeclareTokens(*m_exposure, attributes.GetValue("param_ids"));
  return true;
}

// A missing end has been logged; the pass goes on.
bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // Each end of a multi link may be a list, so both are split: "a;b" to "c" declares three
  // references. When either end is missing, neither is declared.
  if (ReadLinkEnds(attributes, from, to))
  {
    DeclareTokens(*m_exposure, from);
    DeclareTokens(*m_exposure, to);
  }
  return true;
}

bool CSkinModelFactory::PreParseParamSource(const Attributes& attributes)
{
  // The reference is declared before the common handling, so it stands whatever PreParseObject
  // returns. An absent attribute declares nothing.
  DeclareIdAttribute(attributes, "param_id");
  return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseCurveSource(const Attributes& attributes)
{
  DeclareIdAttribute(attributes, "curve_id");
  return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseCurveValueParam(const Attributes& attributes)
{
  // Two references are needed, the curve and the parameter giving the position on it; leaving one
  // out would hide from the parse that the object is in use.
  DeclareIdAttribute(attributes, "curve_id");
  DeclareIdAttribute(attributes, "x_param_id");
  return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const Attributes& attributes)
{
  DeclareIdAttribute(attributes, "surface_id");
  DeclareIdAttribute(attributes, "x_param_id");
  // A surface takes a second coordinate, hence one reference more than for a curve value.
  DeclareIdAttribute(attributes, "y_param_id");
  return PreParseObject(attributes);
}

} // namespace Tessel::SkinEngine
