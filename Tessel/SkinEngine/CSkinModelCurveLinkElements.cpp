/*
 * Builds links that carry a curve or a string from one object to another. The pre-parse pass only
 * declares both ends; the parse pass creates the link at once but queues the connection of its
 * ends for the link phase. Both elements share one template, which differs only in the link class.
 */
#include "Tessel/SkinEngine/CSkinModelCurveLinkElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureCurveLink.h"
#include "datamodel/Objects/CCaptureStringLink.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

namespace Tessel::SkinEngine {

void CSkinModelCurveLinkElements::RegisterHandlers(bool parsePass)
{
  // The two passes register different handlers for the same elements, so a new link element needs
  // an entry in both branches.
  if (!parsePass)
  {
    m_context.RegisterStartHandler("CURVE_LINK", m_context, &CSkinModelBuildContext::DeclareLinkEnds);
    m_context.RegisterStartHandler("STRING_LINK", m_context, &CSkinModelBuildContext::DeclareLinkEnds);
    return;
  }
  m_context.RegisterStartHandler("CURVE_LINK", *this, &CSkinModelCurveLinkElements::OnCurveLink);
  m_context.RegisterStartHandler("STRING_LINK", *this, &CSkinModelCurveLinkElements::OnStringLink);
}

// Nothing is created without both ends. The link is never entered in the
// dictionary: "id" only names its enabled switch.
template <typename Link>
bool CSkinModelCurveLinkElements::OnSingleLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // The missing end has already been logged by the read, so nothing is added here.
  if (!m_context.ReadLinkEnds(attributes, from, to))
    return false;
  CSkinModelLinkQueue& queue = m_context.GetLinkQueue();
  queue.NoteLink(from, to);
  auto* link = new Link;
  // The model gets the link before any command carrying its raw pointer is queued.
  m_context.GetModel().AddDisconnectAndPause(link, 1);
  using Source = typename Link::Source;
  using Target = typename Link::Target;
  // The ends are looked up by name when the command runs, so they may be built after the link. The
  // link class must supply Source, Target, SetSource and SetTarget for this template to compile.
  queue.QueueLinkCommand(new TConnectCommand<Link, Source>(&m_context.GetObjects(), link, &Link::SetSource, from));
  queue.QueueLinkCommand(new TConnectCommand<Link, Target>(&m_context.GetObjects(), link, &Link::SetTarget, to));
  // Set for "modify" alone; another value of the attribute turns it off.
  link->SetModifyOnly(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
  return CSkinModelPublishedSwitches(m_context).AddEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelCurveLinkElements::OnCurveLink(const Containers::IConstNamedAttributes& attributes)
{
  return OnSingleLink<DataModel::Objects::CCaptureCurveLink>(attributes);
}

bool CSkinModelCurveLinkElements::OnStringLink(const Containers::IConstNamedAttributes& attributes)
{
  return OnSingleLink<DataModel::Objects::CCaptureStringLink>(attributes);
}

} // namespace Tessel::SkinEngine
