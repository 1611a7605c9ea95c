/*
 * Carries what the element handlers share while a model is loaded: the log, the parser, the model
 * and an optional second model. The object dictionary and the exposure it works on are those of
 * the second model when there is one, otherwise those of the model. The Declare methods pass
 * identifiers to that exposure, which CSkinModelAuxiliaryParams later asks before publishing a
 * name, so declarations have to come first.
 */
#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

using MessageLog = CoreUtilities::CMemMessageLog;

// Lets ReadEnds treat an absent attribute and an empty one alike.
const char* ValueOrEmpty(const char* text)
{
  return text != nullptr ? text : "";
}

} // namespace

CSkinModelBuildContext::CSkinModelBuildContext(CoreUtilities::CMemMessageLog* log, CSkinParser& parser,
                                               CSkinModel& model, CSkinModel* secondModel)
  : m_log(log), m_parser(parser), m_model(model)
{
  // Called even for null, because this is what points m_objects and m_exposure at a model.
  SetSecondModel(secondModel);
}

// Moves both pointers together, so that lookups and declarations concern the same model. Null
// returns them to m_model, which itself stays unchanged.
void CSkinModelBuildContext::SetSecondModel(CSkinModel* secondModel)
{
  m_secondModel = secondModel;
  CSkinModel& target = secondModel != nullptr ? *secondModel : m_model;
  m_objects = &target.GetObjects();
  m_exposure = &target.GetExposure();
}

void CSkinModelBuildContext::Log(int kind, const char* text) const
{
  if (m_log != nullptr)
    m_log->Log(kind, text, 0);
}

void CSkinModelBuildContext::AddStartHandler(const char* element, IStartHandler* handler)
{
  m_parser.RegisterElementHandler(element, handler);
}

// An empty id counts as missing: it is logged with the caller's text and null is returned.
const char* CSkinModelBuildContext::ReadElementId(const Attributes& attributes, const char* missingText) const
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
    Log(MessageLog::kError, missingText);
  return id;
}

// Only an absent attribute is skipped; an empty value is still passed on.
void CSkinModelBuildContext::DeclareIdAttribute(const Attributes& attributes, const char* name) const
{
  if (const char* value = attributes.GetValue(name))
    m_exposure->DeclareReference(value);
}

// A list of "gain;pan" declares "gain" and then "pan"; a null list declares nothing.
void CSkinModelBuildContext::DeclareEntries(const char* list) const
{
  if (list == nullptr)
    return;
  const Core::CCharString entries(list);
  Core::CCharStringTokenizer tokens(entries, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    m_exposure->DeclareReference(tokens.GetToken());
}

namespace {

// Both ends read; an error naming the element and the missing end ("second"
// when both are) unless both are given.
bool ReadEnds(const Containers::IConstNamedAttributes& attributes, const char* firstName, const char* secondName,
              Core::CCharString& first, Core::CCharString& second, const char* element, const char* what,
              MessageLog* log)
{
  // Both strings are overwritten even when the result is false, so callers must test the result
  // before using them.
  first = ValueOrEmpty(attributes.GetValue(firstName));
  second = ValueOrEmpty(attributes.GetValue(secondName));
  if (first.GetLength() > 0 && second.GetLength() > 0)
    return true;
  if (log != nullptr)
  {
    Core::CCharString text(element);
    text.Append(": invalid ");
    text.Append(what);
    text.Append(", missing ");
    text.Append(second.GetLength() == 0 ? secondName : firstName);
    text.Append(" attribute.");
    log->Log(MessageLog::kError, text, 0);
  }
  return false;
}

} // namespace

// The error names the parser's current element, so call this while the element that owns the
// attributes is being handled.
bool CSkinModelBuildContext::ReadLinkEnds(const Attributes& attributes, Core::CCharString& from,
                                          Core::CCharString& to) const
{
  return ReadEnds(attributes, "from", "to", from, to, m_parser.GetCurrentElementName(), "link", m_log);
}

bool CSkinModelBuildContext::ReadConnectionIds(const Attributes& attributes, Core::CCharString& id1,
                                               Core::CCharString& id2) const
{
  return ReadEnds(attributes, "id1", "id2", id1, id2, m_parser.GetCurrentElementName(), "connection", m_log);
}

// Either attribute set to "true" is enough. The result is true even when nothing was declared.
bool CSkinModelBuildContext::DeclareStoredObject(const Attributes& attributes)
{
  const char* id = attributes.GetValue("id");
  if (id != nullptr && (Containers::IsAttributeEqual(attributes, "persistent", "true") ||
                        Containers::IsAttributeEqual(attributes, "exposed", "true")))
    m_exposure->DeclareReference(id);
  return true;
}

bool CSkinModelBuildContext::DeclareLinkEnds(const Attributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // Both ends or neither: with "from" alone, ReadLinkEnds logs the missing "to" and "from" is not
  // declared. The method still returns true, so the log is the only sign of the incomplete link.
  if (ReadLinkEnds(attributes, from, to))
  {
    m_exposure->DeclareReference(from);
    m_exposure->DeclareReference(to);
  }
  return true;
}

} // namespace Tessel::SkinEngine
