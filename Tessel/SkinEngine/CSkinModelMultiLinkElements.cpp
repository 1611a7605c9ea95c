/*
 * Builds links that combine several sources into several targets, one handler per kind of value.
 * The pre-parse only declares the identifiers at both ends. In the parse, a handler creates its
 * link and gives it to the model, then SetupMultiLink applies the shared attributes, queues the
 * connections and publishes the enabled switch, and the handler finally sets what only its kind
 * has. The ends are named by identifier and connected when the link queue runs, so the link has to
 * stay alive until then.
 */
#include "Tessel/SkinEngine/CSkinModelMultiLinkElements.h"

#include <cstring>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CMultipleCaptureCurveLink.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/CMultipleCaptureStringLink.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "math/TFunctionsOperation.h"

namespace Tessel::SkinEngine {

using Containers::IsAttributeEqual;
using DataModel::Objects::CMultipleCaptureCurveLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CMultipleCaptureStringLink;

void CSkinModelMultiLinkElements::RegisterHandlers(bool parsePass)
{
  using Self = CSkinModelMultiLinkElements;
  m_context.RegisterStartHandler("PARAM_MULTI_LINK", *this,
                                 parsePass ? &Self::OnParamMultiLink : &Self::PreParseMultiLink);
  m_context.RegisterStartHandler("CURVE_MULTI_LINK", *this,
                                 parsePass ? &Self::OnCurveMultiLink : &Self::PreParseMultiLink);
  m_context.RegisterStartHandler("STRING_MULTI_LINK", *this,
                                 parsePass ? &Self::OnStringMultiLink : &Self::PreParseMultiLink);
}

// One handler serves the three elements, since only the two ends matter before the parse. Entries
// are declared only when both ends could be read.
bool CSkinModelMultiLinkElements::PreParseMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (m_context.ReadLinkEnds(attributes, from, to))
  {
    m_context.DeclareEntries(from);
    m_context.DeclareEntries(to);
  }
  return true;
}

namespace {

// One command calling connect per ";"-separated entry of list, in order; an
// empty entry is an identifier of its own, which the link phase reports.
template <typename Link, typename X>
void QueueEntries(CSkinModelBuildContext& context, Link& link, void (Link::*connect)(X*), const Core::CCharString& list)
{
  // A list "a;;b" queues three commands, the middle one for the empty identifier. Each command
  // holds the address of the link and of the context's objects, not a connected object.
  Core::CCharStringTokenizer entries(list, ';');
  for (entries.MoveFirst(); !entries.IsAtEnd(); entries.MoveNext())
    context.GetLinkQueue().QueueLinkCommand(
      new TConnectCommand<Link, X>(&context.GetObjects(), &link, connect, entries.GetToken()));
}

// A new multi link of the model (which owns it and pauses it while a state
// is applied).
template <typename Link>
Link* AddMultiLink(CSkinModelBuildContext& context)
{
  // The model receives the link before anything can fail, so a handler that returns false later
  // leaves no link without an owner. The pointer returned is for configuring it only.
  auto* link = new Link;
  context.GetModel().AddDisconnectAndPause(link, 1);
  return link;
}

} // namespace

// Applies what the three kinds share. When an end is missing it returns at once: the trigger
// condition is set, but no link is noted, no connection is queued and no enabled switch is
// published.
template <typename Link>
bool CSkinModelMultiLinkElements::SetupMultiLink(const Containers::IConstNamedAttributes& attributes, Link& link)
{
  link.SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  Core::CCharString from;
  Core::CCharString to;
  if (!m_context.ReadLinkEnds(attributes, from, to))
    return false;
  // Noted once with the whole lists, not once per entry; the loop search works on these names,
  // apart from the queued commands.
  m_context.GetLinkQueue().NoteLink(from, to);
  using Source = typename Link::Source;
  using Target = typename Link::Target;
  // The template arguments are written out so that the method pointer converts to Link's own type
  // even if the method is inherited. Sources are queued before targets, and the queue runs in that
  // order.
  QueueEntries<Link, Source>(m_context, link, &Link::AddSource, from);
  QueueEntries<Link, Target>(m_context, link, &Link::AddTarget, to);
  return CSkinModelPublishedSwitches(m_context).AddEnabledParam(link, attributes, nullptr);
}

bool CSkinModelMultiLinkElements::OnParamMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureParamLink>(m_context);
  // The result is kept rather than returned at once, so a link with a missing end still gets the
  // rest of its attributes.
  const bool setup = SetupMultiLink(attributes, *link);
  link->SetCombineFunction(CMultipleCaptureParamLink::FindCombineFunction(attributes.GetValue("mux_function")));
  link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  const bool reverse = CSkinModelPublishedSwitches(m_context).AddReverseParam(*link, attributes, nullptr);
  // Presence alone switches a limit on, and each limit is independent: trigger_min="0.2" without
  // "trigger_max" enables the lower one and leaves the upper one as the link was constructed.
  if (attributes.GetValue("trigger_min") != nullptr)
  {
    link->SetTriggerMinEnabled(true);
    link->SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
  }
  if (attributes.GetValue("trigger_max") != nullptr)
  {
    link->SetTriggerMaxEnabled(true);
    link->SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
  }
  // Both calls have already run, so a failed setup does not keep the reverse switch from being
  // applied.
  return setup && reverse;
}

// An absent or unknown "mux_function" is no error: CreateCurveOperation gives null and the link
// stays with the operation it was constructed with. Otherwise the operation made here is only lent
// to SetOperation and deleted right after.
bool CSkinModelMultiLinkElements::OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureCurveLink>(m_context);
  const bool setup = SetupMultiLink(attributes, *link);
  // The link keeps an operation of its own kind.
  if (const std::unique_ptr<CurveOperation> operation{CreateCurveOperation(attributes)})
    link->SetOperation(*operation);
  return setup;
}

bool CSkinModelMultiLinkElements::OnStringMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureStringLink>(m_context);
  const bool setup = SetupMultiLink(attributes, *link);
  link->SetSeparator(attributes.GetValue("separator"));
  return setup;
}

// Each keyword selects a different template instance, with the function fixed at compile time, so
// a new operator needs its own branch. The match is exact: " +" gives null.
CSkinModelMultiLinkElements::CurveOperation* CSkinModelMultiLinkElements::CreateCurveOperation(
  const Containers::IConstNamedAttributes& attributes)
{
  namespace FunctionsLibrary = Math::FunctionsLibrary;
  const char* keyword = attributes.GetValue("mux_function");
  if (keyword == nullptr)
    return nullptr;
  if (std::strcmp(keyword, "+") == 0)
    return new Math::TFunctionsOperation<&FunctionsLibrary::Sum>(0, 0);
  if (std::strcmp(keyword, "-") == 0)
    return new Math::TFunctionsOperation<&FunctionsLibrary::Difference>(0, 0);
  if (std::strcmp(keyword, "/") == 0)
    return new Math::TFunctionsOperation<&FunctionsLibrary::Division>(0, 0);
  if (std::strcmp(keyword, "*") == 0)
    return new Math::TFunctionsOperation<&FunctionsLibrary::Product>(0, 0);
  return nullptr;
}

} // namespace Tessel::SkinEngine
