#include "Tessel/SkinEngine/CSkinModelCurveLinkElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureCurveLink.h"
#include "datamodel/Objects/CCaptureStringLink.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

namespace Tessel::SkinEngine {

void CSkinModelCurveLinkElements::RegisterCurveLinkElementHandlers()
{
  m_owner.RegisterStartHandler("CURVE_LINK", &CSkinModelFactory::OnCurveLink);
  m_owner.RegisterStartHandler("STRING_LINK", &CSkinModelFactory::OnStringLink);
}

// Nothing is created without both ends. The link is never entered in the
// dictionary: "id" only names its enabled switch.
template <typename Link>
bool CSkinModelCurveLinkElements::OnSingleLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!m_owner.ReadLinkEnds(attributes, from, to))
    return false;
  m_owner.NoteLink(from, to);
  auto* link = new Link;
  m_owner.m_model->AddDisconnectAndPause(link, 1);
  using Source = typename Link::Source;
  using Target = typename Link::Target;
  m_owner.QueueLinkCommand(new TConnectCommand<Link, Source>(m_owner.m_objects, link, &Link::SetSource, from));
  m_owner.QueueLinkCommand(new TConnectCommand<Link, Target>(m_owner.m_objects, link, &Link::SetTarget, to));
  link->SetModifyOnly(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
  return m_owner.AddEnabledParam(*link, attributes, nullptr);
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
