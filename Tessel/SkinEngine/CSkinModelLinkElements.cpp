/*
 * Builds the elements that tie one model object to another: one-way links between parameters,
 * links from a parameter to a string, and connections between two parameters. The pre-parse only
 * declares the ids of both ends. In the parse each handler reads the ends, gives a new link to the
 * model through AddLink, which also queues the two connections, and then applies the remaining
 * attributes. The ends are therefore not connected yet while a handler sets up its link; that
 * happens when the link queue is run.
 */
#include "Tessel/SkinEngine/CSkinModelLinkElements.h"

#include <cstring>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FormulaCompiler.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureParamConnection.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "datamodel/Objects/CCaptureParamToStringLink.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "math/EParamValueCurve.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CCaptureParamConnection;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CCaptureParamToStringLink;
using Containers::IsAttributeEqual;

namespace {

using Log = CoreUtilities::CMemMessageLog;

// An absent attribute is passed on as null; the choice of the curve for it is left to the called
// function.
int ResponseCurveOf(const Containers::IConstNamedAttributes& attributes)
{
  return DataModel::Objects::GetParamValueCurveFromAttribute(attributes.GetValue("response_curve"));
}

// A new link of the model, with the connections of its two ends queued,
// the first end's first.
template <typename Link, typename First, typename Second>
Link* AddLink(CSkinModelBuildContext& context, void (Link::*connectFirst)(First*), const char* first,
              void (Link::*connectSecond)(Second*), const char* second)
{
  // The link goes to the model before anything else can fail, so handlers may return false later
  // without deleting it.
  auto* link = new Link;
  context.GetModel().AddDisconnectAndPause(link, 1);
  CSkinModelLinkQueue& queue = context.GetLinkQueue();
  queue.QueueLinkCommand(new TConnectCommand<Link, First>(&context.GetObjects(), link, connectFirst, first));
  queue.QueueLinkCommand(new TConnectCommand<Link, Second>(&context.GetObjects(), link, connectSecond, second));
  return link;
}

} // namespace

void CSkinModelLinkElements::RegisterHandlers(bool parsePass)
{
  if (!parsePass)
  {
    m_context.RegisterStartHandler("PARAM_LINK", m_context, &CSkinModelBuildContext::DeclareLinkEnds);
    m_context.RegisterStartHandler("PARAM_TO_STRING_LINK", m_context, &CSkinModelBuildContext::DeclareLinkEnds);
    m_context.RegisterStartHandler("PARAM_CONNECTION", *this, &CSkinModelLinkElements::PreParseConnection);
    return;
  }
  m_context.RegisterStartHandler("PARAM_LINK", *this, &CSkinModelLinkElements::OnParamLink);
  m_context.RegisterStartHandler("PARAM_TO_STRING_LINK", *this, &CSkinModelLinkElements::OnParamToStringLink);
  m_context.RegisterStartHandler("PARAM_CONNECTION", *this, &CSkinModelLinkElements::OnParamConnection);
}

// Missing ids are passed over here and do not fail the pre-parse; OnParamConnection reads them
// again and fails the element then.
bool CSkinModelLinkElements::PreParseConnection(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (m_context.ReadConnectionIds(attributes, id1, id2))
  {
    m_context.GetExposure().DeclareReference(id1);
    m_context.GetExposure().DeclareReference(id2);
  }
  return true;
}

// Once the ends are read, the link exists whatever the result: a bad formula or a refused switch
// makes the element fail but leaves the link in the model with its connections queued.
bool CSkinModelLinkElements::OnParamLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!m_context.ReadLinkEnds(attributes, from, to))
    return false;
  // Feeds the loop detection of the queue. Links to strings are noted as well, but connections are
  // not.
  m_context.GetLinkQueue().NoteLink(from, to);
  auto* link = AddLink<CCaptureParamLink, IConstParamObject, IParamObject>(
    m_context, &CCaptureParamLink::SetSource, from, &CCaptureParamLink::SetTarget, to);
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  link->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));

  bool result = true;
  // A formula takes precedence over "response_curve", which is read only when there is no formula
  // at all. If the formula fails, neither is set.
  if (const char* formula = attributes.GetValue("formula"))
  {
    const char* variable = attributes.GetValue("variable");
    EFormulaRefusal refusal = EFormulaRefusal::kNone;
    // A refusal is logged by TakeFormula itself, so this branch adds no message, unlike the one
    // for a formula that does not compile.
    if (!m_context.GetParser().TakeFormula(formula))
      result = false;
    else if (Math::IFunction* function =
               BuildFunctionOfVariableFromFormula(formula, variable != nullptr ? variable : "x", &refusal))
      link->SetFunction(function, 1);
    else
    {
      m_context.Log(Log::kError, WithFormulaRefusal("Cannot create curve for link, invalid formula.", refusal));
      result = false;
    }
  }
  else
    link->SetResponseCurve(ResponseCurveOf(attributes));
  // Both switches are applied whatever became of the function.
  CSkinModelPublishedSwitches switches(m_context);
  const bool reverse = switches.AddReverseParam(*link, attributes, nullptr);
  const bool enabled = switches.AddEnabledParam(*link, attributes, nullptr);
  // Joined only after both calls have run, so a bad formula does not keep the switches from being
  // published.
  result = result && reverse && enabled;
  link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  // The mode is published last and only if all went well. The test is for an absent id, not an
  // empty one: AddModeParam would go on to build a name from it.
  if (attributes.GetValue("id") == nullptr || !result)
    return result;
  return switches.AddModeParam(*link, attributes);
}

bool CSkinModelLinkElements::OnParamToStringLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!m_context.ReadLinkEnds(attributes, from, to))
    return false;
  m_context.GetLinkQueue().NoteLink(from, to);
  auto* link = AddLink<CCaptureParamToStringLink, IConstParamObject, IStringObject>(
    m_context, &CCaptureParamToStringLink::SetSource, from, &CCaptureParamToStringLink::SetTarget, to);
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  // Each result is kept before they are joined, so the format attributes are applied even if the
  // enabled switch could not be published.
  const bool enabled = CSkinModelPublishedSwitches(m_context).AddEnabledParam(*link, attributes, nullptr);
  const bool format = ParseValueFormatAttributes(m_context, link->GetConverter(), attributes);
  return enabled && format;
}

// Both ends are writable parameters here, where a link has a read-only source. A connection takes
// no formula, so its shape comes from "response_curve" alone.
bool CSkinModelLinkElements::OnParamConnection(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (!m_context.ReadConnectionIds(attributes, id1, id2))
    return false;
  auto* connection = AddLink<CCaptureParamConnection, IParamObject, IParamObject>(
    m_context, &CCaptureParamConnection::SetParam1, id1, &CCaptureParamConnection::SetParam2, id2);
  connection->SetResponseCurve(ResponseCurveOf(attributes));
  connection->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));
  // Constrained unless the attribute says "false", whereas diff mode and normalizing need their
  // value spelled out.
  connection->SetConstrained(!IsAttributeEqual(attributes, "constraint", "false"));
  CSkinModelPublishedSwitches switches(m_context);
  const bool reverse = switches.AddReverseParam(*connection, attributes, nullptr);
  const bool enabled = switches.AddEnabledParam(*connection, attributes, nullptr);
  connection->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  const bool result = reverse && enabled;
  // Same rule as for links: the mode is published only for an element with an id whose other
  // switches succeeded.
  if (attributes.GetValue("id") == nullptr || !result)
    return result;
  return switches.AddModeParam(*connection, attributes);
}

bool CSkinModelLinkElements::ParseValueFormatAttributes(const CSkinModelBuildContext& context,
                                                        DataModel::Objects::CParamValueToText& converter,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  if (const char* value = attributes.GetValue("value_format"))
  {
    // The value ".2" becomes "%.2f". The test below rules out an empty value separately, because
    // strchr also finds the terminating null and would accept it. For "abc" the first character
    // already fails, so the warning is logged and SetFormat is not called.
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
      Core::CCharString text(context.GetParser().GetCurrentElementName());
      text.Append(", '");
      text.Append(value);
      text.Append("' : Invalid value format. Using default.");
      context.Log(Log::kWarning, text);
    }
  }
  // An empty "content" counts as given and sets an empty template; only an absent one leaves the
  // converter's template alone.
  if (const char* content = attributes.GetValue("content"))
    converter.SetTemplate(content);
  converter.SetUsePrefix(IsAttributeEqual(attributes, "value_suffix", "true"));
  converter.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
  return true;
}

} // namespace Tessel::SkinEngine
