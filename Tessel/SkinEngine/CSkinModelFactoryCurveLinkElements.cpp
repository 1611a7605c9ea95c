// The plain curve and string links of the model language: CURVE_LINK and
// STRING_LINK copy one read-only curve or string into a writable one.

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureCurveLink.h"
#include "datamodel/Objects/CCaptureStringLink.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

namespace Tessel::SkinEngine {

void CSkinModelFactory::RegisterCurveLinkElementHandlers()
{
  RegisterStartHandler("CURVE_LINK", &CSkinModelFactory::OnCurveLink);
  RegisterStartHandler("STRING_LINK", &CSkinModelFactory::OnStringLink);
}

// Nothing is created without both ends. The link is never entered in the
// dictionary: "id" only names its enabled switch.
template <typename Link>
bool CSkinModelFactory::OnSingleLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, from, to))
    return false;
  NoteLink(from, to);
  auto* link = new Link;
  m_model->AddDisconnectAndPause(link, 1);
  using Source = typename Link::Source;
  using Target = typename Link::Target;
  QueueLinkCommand(new TConnectCommand<Link, Source>(m_objects, link, &Link::SetSource, from));
  QueueLinkCommand(new TConnectCommand<Link, Target>(m_objects, link, &Link::SetTarget, to));
  link->SetModifyOnly(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
  return AddEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnCurveLink(const Containers::IConstNamedAttributes& attributes)
{
  return OnSingleLink<DataModel::Objects::CCaptureCurveLink>(attributes);
}

bool CSkinModelFactory::OnStringLink(const Containers::IConstNamedAttributes& attributes)
{
  return OnSingleLink<DataModel::Objects::CCaptureStringLink>(attributes);
}

} // namespace Tessel::SkinEngine
