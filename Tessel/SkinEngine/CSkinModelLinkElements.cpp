#include "Tessel/SkinEngine/CSkinModelLinkElements.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FormulaCompiler.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureParamConnection.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "datamodel/Objects/CCaptureParamToStringLink.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "math/EParamValueCurve.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CCaptureParamConnection;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CCaptureParamToStringLink;
using Containers::IsAttributeEqual;

namespace {

using Log = CoreUtilities::CMemMessageLog;

const char* ValueOrEmpty(const char* text)
{
  return text != nullptr ? text : "";
}

int ResponseCurveOf(const Containers::IConstNamedAttributes& attributes)
{
  return DataModel::Objects::GetParamValueCurveFromAttribute(attributes.GetValue("response_curve"));
}

// A new link of the model, with the connections of its two ends queued,
// the first end's first.
template <typename Link, typename First, typename Second>
Link* AddLink(CSkinModelFactory& factory, void (Link::*connectFirst)(First*), const char* first,
              void (Link::*connectSecond)(Second*), const char* second)
{
  auto* link = new Link;
  factory.GetModel()->AddDisconnectAndPause(link, 1);
  factory.QueueLinkCommand(new TConnectCommand<Link, First>(&factory.GetObjects(), link, connectFirst, first));
  factory.QueueLinkCommand(new TConnectCommand<Link, Second>(&factory.GetObjects(), link, connectSecond, second));
  return link;
}

} // namespace

void CSkinModelLinkElements::RegisterLinkElementHandlers(bool parsePass)
{
  m_owner.RegisterStartHandler("PARAM_LINK", parsePass ? &CSkinModelFactory::OnParamLink
                               : &CSkinModelFactory::PreParseLink);
  m_owner.RegisterStartHandler("PARAM_TO_STRING_LINK",
                               parsePass ? &CSkinModelFactory::OnParamToStringLink : &CSkinModelFactory::PreParseLink);
  m_owner.RegisterStartHandler("PARAM_CONNECTION",
                       parsePass ? &CSkinModelFactory::OnParamConnection : &CSkinModelFactory::PreParseConnection);
}

namespace {

// Both ends read; an error naming the element and the missing end ("second"
// when both are) unless both are given.
bool ReadEnds(const Containers::IConstNamedAttributes& attributes, const char* firstName, const char* secondName,
              Core::CCharString& first, Core::CCharString& second, const char* element, const char* what,
              Log* log)
{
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
    log->Log(Log::kError, text, 0);
  }
  return false;
}

} // namespace

bool CSkinModelLinkElements::ReadLinkEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                                          Core::CCharString& to)
{
  return ReadEnds(attributes, "from", "to", from, to, m_owner.m_parser->GetCurrentElementName(), "link",
                  m_owner.m_messageLog);
}

bool CSkinModelLinkElements::ReadConnectionIds(const Containers::IConstNamedAttributes& attributes,
                                               Core::CCharString& id1, Core::CCharString& id2)
{
  return ReadEnds(attributes, "id1", "id2", id1, id2, m_owner.m_parser->GetCurrentElementName(), "connection",
                  m_owner.m_messageLog);
}

void CSkinModelLinkElements::NoteLink(const Core::CCharString& from, const Core::CCharString& to)
{
  m_owner.m_linkQueue.NoteLink(from, to);
}

bool CSkinModelLinkElements::PreParseLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (ReadLinkEnds(attributes, from, to))
  {
    m_owner.m_exposure->DeclareReference(from);
    m_owner.m_exposure->DeclareReference(to);
  }
  return true;
}

bool CSkinModelLinkElements::PreParseConnection(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (ReadConnectionIds(attributes, id1, id2))
  {
    m_owner.m_exposure->DeclareReference(id1);
    m_owner.m_exposure->DeclareReference(id2);
  }
  return true;
}

bool CSkinModelLinkElements::OnParamLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, from, to))
    return false;
  NoteLink(from, to);
  auto* link = AddLink<CCaptureParamLink, IConstParamObject, IParamObject>(
    m_owner, &CCaptureParamLink::SetSource, from, &CCaptureParamLink::SetTarget, to);
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  link->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));

  bool result = true;
  if (const char* formula = attributes.GetValue("formula"))
  {
    const char* variable = attributes.GetValue("variable");
    if (Math::IFunction* function = BuildFunctionOfVariableFromFormula(formula, variable != nullptr ? variable : "x"))
      link->SetFunction(function, 1);
    else
    {
      m_owner.LogText(Log::kError, "Cannot create curve for link, invalid formula.");
      result = false;
    }
  }
  else
    link->SetResponseCurve(ResponseCurveOf(attributes));
  // Both switches are applied whatever became of the function.
  const bool reverse = m_owner.AddReverseParam(*link, attributes, nullptr);
  const bool enabled = m_owner.AddEnabledParam(*link, attributes, nullptr);
  result = result && reverse && enabled;
  link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  if (attributes.GetValue("id") == nullptr || !result)
    return result;
  return m_owner.AddModeParam(*link, attributes);
}

bool CSkinModelLinkElements::OnParamToStringLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, from, to))
    return false;
  NoteLink(from, to);
  auto* link = AddLink<CCaptureParamToStringLink, IConstParamObject, IStringObject>(
    m_owner, &CCaptureParamToStringLink::SetSource, from, &CCaptureParamToStringLink::SetTarget, to);
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  const bool enabled = m_owner.AddEnabledParam(*link, attributes, nullptr);
  const bool format = ParseValueFormatAttributes(link->GetConverter(), attributes);
  return enabled && format;
}

bool CSkinModelLinkElements::OnParamConnection(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (!ReadConnectionIds(attributes, id1, id2))
    return false;
  auto* connection = AddLink<CCaptureParamConnection, IParamObject, IParamObject>(
    m_owner, &CCaptureParamConnection::SetParam1, id1, &CCaptureParamConnection::SetParam2, id2);
  connection->SetResponseCurve(ResponseCurveOf(attributes));
  connection->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));
  connection->SetConstrained(!IsAttributeEqual(attributes, "constraint", "false"));
  const bool reverse = m_owner.AddReverseParam(*connection, attributes, nullptr);
  const bool enabled = m_owner.AddEnabledParam(*connection, attributes, nullptr);
  connection->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  const bool result = reverse && enabled;
  if (attributes.GetValue("id") == nullptr || !result)
    return result;
  return m_owner.AddModeParam(*connection, attributes);
}

bool CSkinModelLinkElements::ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  if (const char* value = attributes.GetValue("value_format"))
  {
    Core::CCharString format("%");
    format.Append(value);
    format.Append("f");
    // The first character keeps out what is plainly no format; the whole
    // must still be one floating conversion, which "2x" is not.
    if (value[0] != '\0' && std::strchr(".+- 0123456789", value[0]) != nullptr &&
        DataModel::Objects::CParamValueToText::IsSafeFormat(format))
      converter.SetFormat(format);
    else
    {
      Core::CCharString text(m_owner.m_parser->GetCurrentElementName());
      text.Append(", '");
      text.Append(value);
      text.Append("' : Invalid value format. Using default.");
      m_owner.LogText(Log::kWarning, text);
    }
  }
  if (const char* content = attributes.GetValue("content"))
    converter.SetTemplate(content);
  converter.SetUsePrefix(IsAttributeEqual(attributes, "value_suffix", "true"));
  converter.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
  return true;
}

} // namespace Tessel::SkinEngine
