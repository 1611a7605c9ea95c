#include "Tessel/SkinEngine/CSkinModelValueParamElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureCurveValueParam.h"
#include "datamodel/Objects/CCaptureSurfaceValueParam.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CCaptureCurveValueParam;
using DataModel::Objects::CCaptureSurfaceValueParam;

void CSkinModelValueParamElements::RegisterValueParamElementHandlers()
{
  m_owner.RegisterStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::OnCurveValueParam);
  m_owner.RegisterStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::OnSurfaceValueParam);
}

namespace {

// Queues the binding of the source that attribute names; an absent one (an
// empty one is queued, and reported by the link phase) is logged as missing
// and queues nothing.
template <typename Param, typename X>
bool QueueSource(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes,
                 const char* attribute, Param* param, void (Param::*connect)(X*), const char* missingText)
{
  const char* id = attributes.GetValue(attribute);
  if (id == nullptr)
  {
    if (CoreUtilities::CMemMessageLog* log = factory.GetMessageLog())
      log->Log(CoreUtilities::CMemMessageLog::kError, missingText, 0);
    return false;
  }
  factory.QueueLinkCommand(new TConnectCommand<Param, X>(&factory.GetObjects(), param, connect, id));
  return true;
}

} // namespace

// Neither records persistence nor exposure: the pre-parse only makes sure
// the parameter is built.
bool CSkinModelValueParamElements::OnCurveValueParam(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_owner.ReadElementId(attributes, "Cannot create curve, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_owner.m_exposure->GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  auto* param = new CCaptureCurveValueParam(&m_owner.m_model->GetNotFoundCurve(), &m_owner.m_model->GetNotFoundParam());
  if (!m_owner.m_model->AddDisconnectableConstParam(id, param, flags, 1))
    return false;
  const char missing[] = "Cannot create curve, an id field is missing.";
  return QueueSource(m_owner, attributes, "curve_id", param, &CCaptureCurveValueParam::SetCurve, missing) &&
         QueueSource(m_owner, attributes, "x_param_id", param, &CCaptureCurveValueParam::SetXParam, missing);
}

bool CSkinModelValueParamElements::OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_owner.ReadElementId(attributes, "Cannot create surface, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_owner.m_exposure->GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  IParamObject& notFound = m_owner.m_model->GetNotFoundParam();
  auto* param = new CCaptureSurfaceValueParam(&m_owner.m_model->GetNotFoundSurface(), &notFound, &notFound);
  if (!m_owner.m_model->AddDisconnectableConstParam(id, param, flags, 1))
    return false;
  const char missing[] = "Cannot create surface, an id field is missing.";
  return QueueSource(m_owner, attributes, "surface_id", param, &CCaptureSurfaceValueParam::SetSurface, missing) &&
         QueueSource(m_owner, attributes, "x_param_id", param, &CCaptureSurfaceValueParam::SetXParam, missing) &&
         QueueSource(m_owner, attributes, "y_param_id", param, &CCaptureSurfaceValueParam::SetYParam, missing);
}

} // namespace Tessel::SkinEngine
