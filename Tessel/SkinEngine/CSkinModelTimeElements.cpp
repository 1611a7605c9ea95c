/*
 * Builds the objects for four time-driven elements in two passes. The first only declares ids; in
 * the second, an element with an id of its own asks for its exposure flags, and flags of 0 mean it
 * succeeds without building anything. Otherwise the handler creates its object on the model's
 * timer provider, hands it to the model and queues commands that bind sources and targets by id
 * later, so an element may name objects that come after it. Refresh, enabled and pause parameters
 * are published through helpers that share the same build context.
 */
#include "Tessel/SkinEngine/CSkinModelTimeElements.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"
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

// Expects a call with false for the pre-parse before the one with true, because the second pass
// relies on the ids declared in the first. Both branches cover the same four tags, so a new
// element needs an entry in each.
void CSkinModelTimeElements::RegisterHandlers(bool parsePass)
{
  using Self = CSkinModelTimeElements;
  if (!parsePass)
  {
    // OnParamAnimatedLink reads no id for the link itself, so declaring its two ends is enough
    // here.
    m_context.RegisterStartHandler("PARAM_ANIMATED_LINK", m_context, &CSkinModelBuildContext::DeclareLinkEnds);
    m_context.RegisterStartHandler("PARAM_ANIMATOR", *this, &Self::PreParseParamSource);
    m_context.RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", *this, &Self::PreParseParamSource);
    m_context.RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", *this, &Self::PreParseCurveSource);
    return;
  }
  m_context.RegisterStartHandler("PARAM_ANIMATED_LINK", *this, &Self::OnParamAnimatedLink);
  m_context.RegisterStartHandler("PARAM_ANIMATOR", *this, &Self::OnParamAnimator);
  m_context.RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", *this, &Self::OnCurveFromParamOverTime);
  m_context.RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", *this, &Self::OnSurfaceFromCurveOverTime);
}

// Declares the parameter named by param_id besides the element itself. Without that, a source that
// no other element refers to would not be built, and the animator or recorder would find nothing
// to bind to.
bool CSkinModelTimeElements::PreParseParamSource(const Containers::IConstNamedAttributes& attributes)
{
  m_context.DeclareIdAttribute(attributes, "param_id");
  return m_context.DeclareStoredObject(attributes);
}

bool CSkinModelTimeElements::PreParseCurveSource(const Containers::IConstNamedAttributes& attributes)
{
  m_context.DeclareIdAttribute(attributes, "curve_id");
  return m_context.DeclareStoredObject(attributes);
}

namespace {


// -1, or no "duration_ms", keeps the object's own duration.
template <typename Object>
void ApplyDuration(Object& object, const Containers::IConstNamedAttributes& attributes)
{
  // The -1 doubles as the mark of an absent attribute, so writing -1 has the same effect as
  // leaving it out. Other numbers are passed on as they are: 250 sets 250, and 0 is set too.
  const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1)
    object.SetDuration(duration);
}

// What sets the two recorders apart.
struct SCurveFromParam
{
  using Recorder = CCurveFromParamOverTime;
  using Source = IConstParamObject;
  // Must stay the attribute that PreParseParamSource declares, or the source may not exist when
  // the link commands run.
  static constexpr const char* kSourceAttribute = "param_id";
  // Null: the element fails without a word.
  static constexpr const char* kMissingId = "Cannot create curve, id field is empty.";
  static constexpr const char* kMissingSource = "Cannot create curve, an id field is missing.";

  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetCurveExposureFlags(id); }
  static Recorder* Make(CSkinModel& model)
  {
    // The not-found parameter is the first source, so the recorder has an object to read until the
    // queued Connect replaces it.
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
  if (!m_context.ReadLinkEnds(attributes, from, to))
    return false;
  CSkinModelLinkQueue& queue = m_context.GetLinkQueue();
  queue.NoteLink(from, to);
  using Link = CCaptureParamTimeLink;
  auto* link = new Link(m_context.GetModel().GetTimerProvider());
  // The 1 hands the link to the model, where OnParamAnimator passes 0 for an object already handed
  // over. From here on this method and the two commands below only borrow the pointer.
  m_context.GetModel().AddDisconnectAndPause(link, 1);
  ISkinDynamicObjectsDictionary* objects = &m_context.GetObjects();
  queue.QueueLinkCommand(new TConnectCommand<Link, IConstParamObject>(objects, link, &Link::SetSource, from));
  queue.QueueLinkCommand(new TConnectCommand<Link, IParamObject>(objects, link, &Link::SetTarget, to));
  // Set either way, so the outcome depends on trigger_condition alone and not on the link's
  // initial setting.
  link->SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
  // Both results are kept and combined at the end, so a refresh parameter that fails does not keep
  // the duration and the enabled switch from being set up.
  const bool refresh = CSkinModelAuxiliaryParams(m_context).AddRefreshTimeParam(*link, attributes, nullptr);
  ApplyDuration(*link, attributes);
  const bool enabled = CSkinModelPublishedSwitches(m_context).AddEnabledParam(*link, attributes, nullptr);
  return refresh && enabled;
}

bool CSkinModelTimeElements::OnParamAnimator(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  const char* param = GetNonEmptyAttribute(attributes, "param_id");
  // Both ids are required before anything is built, unlike the over-time elements, which are still
  // created when their source attribute is missing.
  if (id == nullptr || param == nullptr)
  {
    m_context.Log(Log::kError, "Cannot create parameter animator, id field is empty.");
    return false;
  }
  const int flags = m_context.GetExposure().GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  CSkinModel& model = m_context.GetModel();
  auto* animator = new CCaptureParamAnimation(model.GetTimerProvider());
  // A failed add ends the element here, before the link queue or the pause list could hold the
  // pointer.
  if (!model.AddDisconnectableParam(id, animator, flags, 1))
    return false;
  CSkinModelLinkQueue& queue = m_context.GetLinkQueue();
  queue.RecordPersistenceAttributes(id, attributes);
  // Paused while a state is applied; already owned.
  model.AddDisconnectAndPause(animator, 0);
  queue.QueueLinkCommand(new TConnectByRefCommand<CCaptureParamAnimation, IParamObject>(
    &m_context.GetObjects(), animator, &CCaptureParamAnimation::Connect, param));
  const bool refresh = CSkinModelAuxiliaryParams(m_context).AddRefreshTimeParam(*animator, attributes, nullptr);
  const bool enabled = CSkinModelPublishedSwitches(m_context).AddEnabledParam(*animator, attributes, nullptr);
  ApplyDuration(*animator, attributes);
  return refresh && enabled;
}

// Shared body of the two recorder elements; Kind supplies the types, attribute name, messages and
// model calls that differ. The template can be defined in this file because both of its uses
// follow below.
template <typename Kind>
bool CSkinModelTimeElements::OnOverTime(const Containers::IConstNamedAttributes& attributes)
{
  using Recorder = typename Kind::Recorder;
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
  {
    if (Kind::kMissingId != nullptr)
      m_context.Log(Log::kError, Kind::kMissingId);
    return false;
  }
  const int flags = Kind::Flags(m_context.GetExposure(), id);
  if (flags == 0)
    return true;
  CSkinModel& model = m_context.GetModel();
  Recorder* recorder = Kind::Make(model);
  // Unlike ApplyDuration, this always overwrites the recorder's own duration: without the
  // attribute it becomes 5000.
  recorder->SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
  CSkinModelAuxiliaryParams published(m_context);
  const bool refresh = published.AddRefreshTimeParam(*recorder, attributes, nullptr);
  recorder->GetInfo().SetDescription(attributes.GetValue("comment"));
  recorder->GetInfo().SetName(attributes.GetValue("name"));
  recorder->SetPaused(IsAttributeEqual(attributes, "paused", "true"));
  if (!Kind::Add(model, id, recorder, flags))
    return false;
  CSkinModelLinkQueue& queue = m_context.GetLinkQueue();
  queue.RecordPersistenceAttributes(id, attributes);
  // Without its source the recorder keeps recording its not-found one.
  bool result = refresh;
  if (const char* source = attributes.GetValue(Kind::kSourceAttribute))
    queue.QueueLinkCommand(new TConnectByRefCommand<Recorder, typename Kind::Source>(
      &m_context.GetObjects(), recorder, &Recorder::Connect, source));
  else
  {
    m_context.Log(Log::kError, Kind::kMissingSource);
    result = false;
  }
  // A failed refresh parameter ends the element without a pause switch. A missing source does not:
  // the switch is still published, because AddPausedParam stands before result in the condition,
  // and only then is false returned.
  if (!refresh)
    return false;
  return published.AddPausedParam(*recorder, id) && result;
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
