/*
 * Builds read-only parameters that give the value of a curve at one parameter or of a surface at
 * two. The pre-parse declares the element and the sources it names; the second pass creates the
 * parameter on the model's not-found objects, adds it to the model and queues one link command per
 * source. Binding by id is left to those commands, so a source may be defined after the element
 * that reads it. A missing source attribute makes the element fail, but the parameter stays in the
 * model.
 */
#include "Tessel/SkinEngine/CSkinModelValueParamElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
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

// Each tag has one handler per pass, and the pre-parse must come first because the second pass
// asks for flags that depend on the declared ids.
void CSkinModelValueParamElements::RegisterHandlers(bool parsePass)
{
  using Self = CSkinModelValueParamElements;
  m_context.RegisterStartHandler("CURVE_VALUE_PARAM", *this,
                                 parsePass ? &Self::OnCurveValueParam : &Self::PreParseCurveValueParam);
  m_context.RegisterStartHandler("SURFACE_VALUE_PARAM", *this,
                                 parsePass ? &Self::OnSurfaceValueParam : &Self::PreParseSurfaceValueParam);
}

bool CSkinModelValueParamElements::PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes)
{
  // Declaring the sources gets them built even if no other element refers to them; each attribute
  // bound in OnCurveValueParam needs its line here.
  m_context.DeclareIdAttribute(attributes, "curve_id");
  m_context.DeclareIdAttribute(attributes, "x_param_id");
  return m_context.DeclareStoredObject(attributes);
}

bool CSkinModelValueParamElements::PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes)
{
  m_context.DeclareIdAttribute(attributes, "surface_id");
  m_context.DeclareIdAttribute(attributes, "x_param_id");
  m_context.DeclareIdAttribute(attributes, "y_param_id");
  return m_context.DeclareStoredObject(attributes);
}

namespace {

// Queues the binding of the source that attribute names; an absent one (an
// empty one is queued, and reported by the link phase) is logged as missing
// and queues nothing.
template <typename Param, typename X>
bool QueueSource(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                 const char* attribute, Param* param, void (Param::*connect)(X*), const char* missingText)
{
  const char* id = attributes.GetValue(attribute);
  if (id == nullptr)
  {
    context.Log(CoreUtilities::CMemMessageLog::kError, missingText);
    return false;
  }
  // X is deduced from the setter passed in, so one template serves curve, surface and parameter
  // sources alike. The command keeps using param after this call, which is why callers add it to
  // the model first.
  context.GetLinkQueue().QueueLinkCommand(new TConnectCommand<Param, X>(&context.GetObjects(), param, connect, id));
  return true;
}

} // namespace

// Neither records persistence nor exposure: the pre-parse only makes sure
// the parameter is built.
bool CSkinModelValueParamElements::OnCurveValueParam(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_context.ReadElementId(attributes, "Cannot create curve, id field is empty.");
  if (id == nullptr)
    return false;
  // Parameter flags, although the element names a curve: what is stored under this id is a
  // parameter.
  const int flags = m_context.GetExposure().GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  CSkinModel& model = m_context.GetModel();
  // The not-found objects fill both inputs until the queued commands replace them, and an input
  // whose attribute is missing keeps its placeholder.
  auto* param = new CCaptureCurveValueParam(&model.GetNotFoundCurve(), &model.GetNotFoundParam());
  if (!model.AddDisconnectableConstParam(id, param, flags, 1))
    return false;
  const char missing[] = "Cannot create curve, an id field is missing.";
  // The && stops at the first missing attribute: without curve_id one error is logged and
  // x_param_id is not queued, while without x_param_id the curve is still bound.
  return QueueSource(m_context, attributes, "curve_id", param, &CCaptureCurveValueParam::SetCurve, missing) &&
         QueueSource(m_context, attributes, "x_param_id", param, &CCaptureCurveValueParam::SetXParam, missing);
}

bool CSkinModelValueParamElements::OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_context.ReadElementId(attributes, "Cannot create surface, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_context.GetExposure().GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  CSkinModel& model = m_context.GetModel();
  // One placeholder serves both axes, as each is replaced by its own command.
  IParamObject& notFound = model.GetNotFoundParam();
  auto* param = new CCaptureSurfaceValueParam(&model.GetNotFoundSurface(), &notFound, &notFound);
  if (!model.AddDisconnectableConstParam(id, param, flags, 1))
    return false;
  const char missing[] = "Cannot create surface, an id field is missing.";
  // Queued in the order surface, x, y: when only y_param_id is missing, the first two are still
  // bound and false is returned.
  return QueueSource(m_context, attributes, "surface_id", param, &CCaptureSurfaceValueParam::SetSurface, missing) &&
         QueueSource(m_context, attributes, "x_param_id", param, &CCaptureSurfaceValueParam::SetXParam, missing) &&
         QueueSource(m_context, attributes, "y_param_id", param, &CCaptureSurfaceValueParam::SetYParam, missing);
}

} // namespace Tessel::SkinEngine
