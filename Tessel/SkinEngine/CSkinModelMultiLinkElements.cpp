#include "Tessel/SkinEngine/CSkinModelMultiLinkElements.h"

#include <cstring>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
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

void CSkinModelMultiLinkElements::RegisterMultiLinkElementHandlers()
{
  m_owner.RegisterStartHandler("PARAM_MULTI_LINK", &CSkinModelFactory::OnParamMultiLink);
  m_owner.RegisterStartHandler("CURVE_MULTI_LINK", &CSkinModelFactory::OnCurveMultiLink);
  m_owner.RegisterStartHandler("STRING_MULTI_LINK", &CSkinModelFactory::OnStringMultiLink);
}

namespace {

// One command calling connect per ";"-separated entry of list, in order; an
// empty entry is an identifier of its own, which the link phase reports.
template <typename Link, typename X>
void QueueEntries(CSkinModelFactory& factory, Link& link, void (Link::*connect)(X*), const Core::CCharString& list)
{
  Core::CCharStringTokenizer entries(list, ';');
  for (entries.MoveFirst(); !entries.IsAtEnd(); entries.MoveNext())
    factory.QueueLinkCommand(new TConnectCommand<Link, X>(&factory.GetObjects(), &link, connect, entries.GetToken()));
}

// A new multi link of the model (which owns it and pauses it while a state
// is applied).
template <typename Link>
Link* AddMultiLink(CSkinModelFactory& factory)
{
  auto* link = new Link;
  factory.GetModel()->AddDisconnectAndPause(link, 1);
  return link;
}

} // namespace

template <typename Link>
bool CSkinModelMultiLinkElements::SetupMultiLink(const Containers::IConstNamedAttributes& attributes, Link& link)
{
  link.SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  Core::CCharString from;
  Core::CCharString to;
  if (!m_owner.ReadLinkEnds(attributes, from, to))
    return false;
  m_owner.NoteLink(from, to);
  using Source = typename Link::Source;
  using Target = typename Link::Target;
  QueueEntries<Link, Source>(m_owner, link, &Link::AddSource, from);
  QueueEntries<Link, Target>(m_owner, link, &Link::AddTarget, to);
  return m_owner.AddEnabledParam(link, attributes, nullptr);
}

bool CSkinModelMultiLinkElements::OnParamMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureParamLink>(m_owner);
  const bool setup = SetupMultiLink(attributes, *link);
  link->SetCombineFunction(CMultipleCaptureParamLink::FindCombineFunction(attributes.GetValue("mux_function")));
  link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
  const bool reverse = m_owner.AddReverseParam(*link, attributes, nullptr);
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
  return setup && reverse;
}

bool CSkinModelMultiLinkElements::OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureCurveLink>(m_owner);
  const bool setup = SetupMultiLink(attributes, *link);
  // The link keeps an operation of its own kind.
  if (const std::unique_ptr<CurveOperation> operation{CreateCurveOperation(attributes)})
    link->SetOperation(*operation);
  return setup;
}

bool CSkinModelMultiLinkElements::OnStringMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  auto* link = AddMultiLink<CMultipleCaptureStringLink>(m_owner);
  const bool setup = SetupMultiLink(attributes, *link);
  link->SetSeparator(attributes.GetValue("separator"));
  return setup;
}

CSkinModelFactory::CurveOperation* CSkinModelMultiLinkElements::CreateCurveOperation(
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
