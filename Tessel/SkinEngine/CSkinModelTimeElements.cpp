#include "Tessel/SkinEngine/CSkinModelTimeElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/TConnectByRefCommand.h"
#include "Tessel/SkinEngine/TConnectCommand.h"
#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CCaptureParamAnimation.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

using Containers::IsAttributeEqual;
using DataModel::Objects::CCaptureParamAnimation;
using DataModel::Objects::CCaptureParamTimeLink;
using DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using DataModel::Objects::CCurveFromParamOverTime;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Log = CoreUtilities::CMemMessageLog;

void CSkinModelTimeElements::RegisterTimeElementHandlers()
{
  m_owner.RegisterStartHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::OnParamAnimatedLink);
  m_owner.RegisterStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::OnParamAnimator);
  m_owner.RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OnCurveFromParamOverTime);
  m_owner.RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OnSurfaceFromCurveOverTime);
}

namespace {


// -1, or no "duration_ms", keeps the object's own duration.
template <typename Object>
void ApplyDuration(Object& object, const Containers::IConstNamedAttributes& attributes)
{
  const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1)
    object.SetDuration(duration);
}

// What sets the two recorders apart.
struct SCurveFromParam
{
  using Recorder = CCurveFromParamOverTime;
  using Source = IConstParamObject;
  static constexpr const char* kSourceAttribute = "param_id";
  // Null: the element fails without a word.
  static constexpr const char* kMissingId = "Cannot create curve, id field is empty.";
  static constexpr const char* kMissingSource = "Cannot create curve, an id field is missing.";

  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetCurveExposureFlags(id); }
  static Recorder* Make(CSkinModel& model)
  {
    return new Recorder(&model.GetNotFoundParam(), model.GetTimerProvider());
  }
  static bool Add(CSkinModel& model, const char* id, Recorder* recorder, int flags)
  {
    return model.AddDisconnectableConstCurve(id, recorder, flags, 1);
  }
};

struct SSurfaceFromCurve
{
  using Recorder = CCaptureSurfaceFromCurveOverTime;
  using Source = IConstCurveObject;
  static constexpr const char* kSourceAttribute = "curve_id";
  static constexpr const char* kMissingId = nullptr;
  static constexpr const char* kMissingSource = "Cannot create surface, an id field is missing.";

  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetSurfaceExposureFlags(id); }
  static Recorder* Make(CSkinModel& model)
  {
    return new Recorder(&model.GetNotFoundCurve(), model.GetTimerProvider());
  }
  static bool Add(CSkinModel& model, const char* id, Recorder* recorder, int flags)
  {
    return model.AddDisconnectableConstSurface(id, recorder, flags, 1);
  }
};

} // namespace

bool CSkinModelTimeElements::OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!m_owner.ReadLinkEnds(attributes, from, to))
    return false;
  m_owner.NoteLink(from, to);
  using Link = CCaptureParamTimeLink;
  auto* link = new Link(m_owner.m_model->GetTimerProvider());
  m_owner.m_model->AddDisconnectAndPause(link, 1);
  m_owner.QueueLinkCommand(new TConnectCommand<Link, IConstParamObject>(m_owner.m_objects, link, &Link::SetSource,
                                                                        from));
  m_owner.QueueLinkCommand(new TConnectCommand<Link, IParamObject>(m_owner.m_objects, link, &Link::SetTarget, to));
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  const bool refresh = m_owner.AddRefreshTimeParam(*link, attributes, nullptr);
  ApplyDuration(*link, attributes);
  const bool enabled = m_owner.AddEnabledParam(*link, attributes, nullptr);
  return refresh && enabled;
}

bool CSkinModelTimeElements::OnParamAnimator(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  const char* param = GetNonEmptyAttribute(attributes, "param_id");
  if (id == nullptr || param == nullptr)
  {
    m_owner.LogText(Log::kError, "Cannot create parameter animator, id field is empty.");
    return false;
  }
  const int flags = m_owner.m_exposure->GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  auto* animator = new CCaptureParamAnimation(m_owner.m_model->GetTimerProvider());
  if (!m_owner.m_model->AddDisconnectableParam(id, animator, flags, 1))
    return false;
  m_owner.RecordPersistenceAttributes(id, attributes);
  // Paused while a state is applied; already owned.
  m_owner.m_model->AddDisconnectAndPause(animator, 0);
  m_owner.QueueLinkCommand(new TConnectByRefCommand<CCaptureParamAnimation, IParamObject>(
    m_owner.m_objects, animator, &CCaptureParamAnimation::Connect, param));
  const bool refresh = m_owner.AddRefreshTimeParam(*animator, attributes, nullptr);
  const bool enabled = m_owner.AddEnabledParam(*animator, attributes, nullptr);
  ApplyDuration(*animator, attributes);
  return refresh && enabled;
}

template <typename Kind>
bool CSkinModelTimeElements::OnOverTime(const Containers::IConstNamedAttributes& attributes)
{
  using Recorder = typename Kind::Recorder;
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
  {
    if (Kind::kMissingId != nullptr)
      m_owner.LogText(Log::kError, Kind::kMissingId);
    return false;
  }
  const int flags = Kind::Flags(*m_owner.m_exposure, id);
  if (flags == 0)
    return true;
  Recorder* recorder = Kind::Make(*m_owner.m_model);
  recorder->SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
  const bool refresh = m_owner.AddRefreshTimeParam(*recorder, attributes, nullptr);
  recorder->GetInfo().SetDescription(attributes.GetValue("comment"));
  recorder->GetInfo().SetName(attributes.GetValue("name"));
  recorder->SetPaused(IsAttributeEqual(attributes, "paused", "true"));
  if (!Kind::Add(*m_owner.m_model, id, recorder, flags))
    return false;
  m_owner.RecordPersistenceAttributes(id, attributes);
  // Without its source the recorder keeps recording its not-found one.
  bool result = refresh;
  if (const char* source = attributes.GetValue(Kind::kSourceAttribute))
    m_owner.QueueLinkCommand(new TConnectByRefCommand<Recorder, typename Kind::Source>(m_owner.m_objects, recorder,
                                                                                       &Recorder::Connect, source));
  else
  {
    m_owner.LogText(Log::kError, Kind::kMissingSource);
    result = false;
  }
  if (!refresh)
    return false;
  return m_owner.AddPausedParam(*recorder, id) && result;
}

bool CSkinModelTimeElements::OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes)
{
  return OnOverTime<SCurveFromParam>(attributes);
}

bool CSkinModelTimeElements::OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes)
{
  return OnOverTime<SSurfaceFromCurve>(attributes);
}

} // namespace Tessel::SkinEngine
