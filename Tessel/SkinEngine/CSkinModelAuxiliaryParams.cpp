/*
 * Turns getters and setters of model objects into parameter wrappers and registers them with the
 * context's model. The methods that take an element id go through PublishProperty, which joins the
 * name, asks the exposure for its flags and calls back to build the wrapper when those are
 * non-zero. "alive" has a fixed name without an id, so AddAliveParam makes that test itself. The
 * exposure is asked once, during the call, so references to a name must be known to it by then.
 * The wrappers call back into the objects they were made from, which therefore have to outlive the
 * registration.
 */
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"

#include "Tessel/SkinEngine/CForEachSkinCollection.h"
#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/SPropertyInfo.h"
#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/IRefreshTime.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::PublishedProperties::MakeConstParam;
using DataModel::PublishedProperties::MakeParam;

namespace {

constexpr int kBoolean = 0;
constexpr int kInteger = 1;
// Registered with the identifier, ".info" and ".default", whatever was
// referred to.
constexpr int kAliveFlags = 7;
// Upper end of the published range: 1,000,000 ms is 1,000 s. It is below 2 to the 24th, so a float
// holds each whole millisecond of the range exactly.
constexpr float kMaxRefreshTime = 1000000.0f;
// 2 to the 31st: no FOREACH can count that far, nothing is cut off.
constexpr float kMaxForEachCount = 2147483648.0f;

// An id "lfo" with the suffix "count" gives "lfo.count"; an empty id still gets the dot and yields
// ".count".
Core::CCharString PropertyName(const char* id, const char* suffix)
{
  Core::CCharString name(id);
  name.Append(".");
  name.Append(suffix);
  return name;
}

// A template because the curve and the surface recorder are used through their own types, which
// share the names IsPaused and SetPaused. The null argument stands where the count params pass
// their change event, so no event tells of a pause set directly on the recorder.
template <typename Recorder>
IParamWrapper* MakePausedParam(Recorder& recorder, const char* name)
{
  // The default is the pause state at the time of the call: a recorder that its handler has
  // already paused gets 1, a running one 0. Publishing before the attribute is applied would
  // record the wrong default.
  const SPropertyInfo property{kBoolean, 0.0f, 1.0f, recorder.IsPaused() ? 1.0f : 0.0f, nullptr, "running;paused"};
  return MakeParam<bool>(recorder, &Recorder::IsPaused, &Recorder::SetPaused, nullptr,
                         PropertyInfo(name, property));
}

} // namespace

// Flags of 0 mean that nobody asked for the name, which counts as success, so false can come from
// make alone. make runs before this returns, which is why callers may capture their locals by
// reference. The name it receives points into a local string and is valid during that call only.
template <typename Make>
bool CSkinModelAuxiliaryParams::PublishProperty(const char* id, const char* suffix, Make make)
{
  const Core::CCharString name = PropertyName(id, suffix);
  const int flags = m_context.GetExposure().GetParamExposureFlags(name);
  return flags == 0 || make(name, flags);
}

bool CSkinModelAuxiliaryParams::AddRefreshTimeParam(Core::IRefreshTime& object,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* attributeName)
{
  const char* suffix = attributeName != nullptr ? attributeName : "refresh_time_ms";
  // Read before the attribute is applied, as it serves both as the fallback and as the published
  // default. With a period of 50 and an attribute of "20" the object runs at 20 while the
  // parameter's default is 50.
  const int period = object.GetRefreshTime();
  object.SetRefreshTime(Containers::GetIntAttribute(attributes, suffix, period));
  // Looked up after the period is set, so an element without an id still gets its refresh time and
  // returns true.
  const char* id = GetNonEmptyAttribute(attributes, "id");
  return id == nullptr || PublishProperty(id, suffix, [this, &object, period](const char* name, int flags) {
           const SPropertyInfo property{kInteger, 0.0f, kMaxRefreshTime, static_cast<float>(period), "ms", nullptr};
           return m_context.GetModel().AddDisconnectableParam(
             name,
             MakeParam<int>(object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                            nullptr, PropertyInfo(name, property)),
             flags, 1);
         });
}

bool CSkinModelAuxiliaryParams::AddPausedParam(DataModel::Objects::CCurveFromParamOverTime& curve, const char* id)
{
  return PublishProperty(id, "paused", [this, &curve](const char* name, int flags) {
    return m_context.GetModel().AddDisconnectableParam(name, MakePausedParam(curve, name), flags, 1);
  });
}

bool CSkinModelAuxiliaryParams::AddPausedParam(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface,
                                               const char* id)
{
  return PublishProperty(id, "paused", [this, &surface](const char* name, int flags) {
    return m_context.GetModel().AddDisconnectableParam(name, MakePausedParam(surface, name), flags, 1);
  });
}

// Leaves the collection's count alone: count becomes the parameter's default, and minCount and
// maxCount its range. Later writes to the parameter reach the collection through SetCount.
bool CSkinModelAuxiliaryParams::AddCountParam(CSkinCollection& collection, const char* id, int minCount, int maxCount,
                                              int count)
{
  return PublishProperty(id, "count", [&](const char* name, int flags) {
    const SPropertyInfo property{kInteger, static_cast<float>(minCount), static_cast<float>(maxCount),
                                 static_cast<float>(count), nullptr, nullptr};
    // Viewed as ICount, the interface that offers the setter as well as the getter named below.
    Containers::ICount& target = collection;
    return m_context.GetModel().AddDisconnectableParam(
      name,
      MakeParam<int>(target, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                     &collection.GetCountChangedEvent(), PropertyInfo(name, property)),
      flags, 1);
  });
}

// The default is the count at the time of the call, and later changes are reported through the
// collection's count-changed event.
bool CSkinModelAuxiliaryParams::AddCountParam(CForEachSkinCollection& collection, const char* id)
{
  return PublishProperty(id != nullptr ? id : "", "count", [&](const char* name, int flags) {
    // The limit is a float one above the largest 32-bit int, 2147483647, which a float cannot hold
    // exactly.
    const SPropertyInfo property{kInteger, 0.0f, kMaxForEachCount, static_cast<float>(collection.GetCount()),
                                 nullptr, nullptr};
    Containers::IConstCount& target = collection;
    return m_context.GetModel().AddDisconnectableConstParam(
      name,
      MakeConstParam<int>(target, &Containers::IConstCount::GetCount, &collection.GetCountChangedEvent(),
                          PropertyInfo(name, property)),
      flags, 1);
  });
}

// The exposure's flags decide only whether "alive" is registered; the registration itself uses
// kAliveFlags, not the flags returned.
void CSkinModelAuxiliaryParams::AddAliveParam()
{
  if (m_context.GetSecondModel() != nullptr || m_context.GetExposure().GetParamExposureFlags("alive") == 0)
    return;
  Core::IConstEnable& model = m_context.GetModel();
  // The default of 0, "asleep", matches a new CSkinModel, whose m_enabled starts as false.
  const SPropertyInfo property{kBoolean, 0.0f, 1.0f, 0.0f, nullptr, "asleep;alive"};
  m_context.GetModel().AddDisconnectableConstParam(
    "alive",
    MakeConstParam<bool>(model, &Core::IConstEnable::IsEnabled, &model.GetEnabledChangedEvent(),
                         PropertyInfo("alive", property)),
    kAliveFlags, 1);
}

} // namespace Tessel::SkinEngine
