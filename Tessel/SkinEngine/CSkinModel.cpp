/*
 * Registers a model's objects under string ids, each wrapped in a dynamic object that names the
 * interfaces it can be found by, and later takes them apart. The typed Add methods pass through
 * AddObject, which registers the object, adds its infos and settles ownership; derived range
 * params and the lists of objects to disconnect or update follow from there. The persistent and
 * exposed registries hold the same dynamic objects as m_objects, without ownership. Teardown has a
 * fixed order: stop following changes, disconnect, clear the registries, then delete the owned
 * objects.
 */
#include "Tessel/SkinEngine/CSkinModel.h"

#include <cfloat>
#include <memory>

#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "binding/TCaptureValueWrapper.h"
#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/ICollection.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/IProxyValueUpdate.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/TICaptureObjectProxy.h"
#include "datamodel/TICaptureObjectTimerProxy.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"
#include "foundation/Runtime/CDynamicObject.h"

namespace Tessel::SkinEngine {

using DataModel::ICollection;
using DataModel::IConstCollection;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamInfo;

namespace {

constexpr int kAddObject = 1;
constexpr int kAddInfo = 2;
// The union of the flags in kRanges, 28. The two must agree: the range methods run only when one
// of these bits is set, and then test each entry's own flag.
constexpr int kAddRanges = 4 | 8 | 0x10;

// The interfaces under which an object of a kind is offered, none owned.
template <typename... Interfaces>
struct TKind
{
  // The interface list decides what a lookup can get: the const kinds leave out the writable
  // interface, so an object added as const is not offered for writing. Each pointer is cast before
  // it is offered because, under multiple inheritance, an interface may lie at its own address
  // within the object.
  template <typename T>
  static Runtime::CDynamicObject* Make(T* object)
  {
    auto* dynamicObject = new Runtime::CDynamicObject;
    (OfferInterface<Interfaces>(*dynamicObject, static_cast<Interfaces*>(object)), ...);
    return dynamicObject;
  }
};

using Changes = Core::IValueChangedEventProvider;
using CConstParamKind = TKind<Changes, IConstParamObject>;
using CParamKind = TKind<Changes, IConstParamObject, IParamObject>;
using CParamTimerProxyKind = TKind<Changes, IConstParamObject, IParamObject, Core::IRefreshTime>;
using CConstParamTimerProxyKind = TKind<Changes, IConstParamObject, Core::IRefreshTime>;
using CConstCurveKind = TKind<Changes, IConstCurveObject>;
using CCurveKind = TKind<Changes, IConstCurveObject, ICurveObject>;
using CConstCurveTimerProxyKind = TKind<Changes, IConstCurveObject, Core::IRefreshTime>;
using CConstSurfaceKind = TKind<Changes, IConstSurfaceObject>;
using CSurfaceKind = TKind<Changes, IConstSurfaceObject, ISurfaceObject>;
using CConstStringKind = TKind<Changes, IConstStringObject>;
using CStringKind = TKind<Changes, IConstStringObject, IStringObject>;
using CActionKind = TKind<IConstAction>;
using CConstCollectionKind = TKind<IConstCollection>;
using CCollectionKind = TKind<IConstCollection, ICollection>;
using CInfoKind = TKind<IConstParamInfo>;

// The derived range params: what each shows of the param's info.
struct SRange
{
  // Both the bit in the Add flags that asks for this param and the key by which RangeInfo tells
  // the default (4) from the two limits.
  int flag;
  const char* suffix;
  // Begins with a blank because it is appended to the info's name: "Gain" becomes "Gain Min".
  const char* nameSuffix;
  float (IConstParamInfo::*get)() const;
  // Used by AddCaptureRangeParams alone; the params made by AddRangeParams only read, through get.
  void (IParamInfo::*set)(float);
};

const SRange kRanges[] = {
  {4, ".default", " Default", &IConstParamInfo::GetDefault, &IParamInfo::SetDefault},
  {8, ".min", " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin},
  {0x10, ".max", " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax},
};

using CConstRangeParam = DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, float,
                                                              Core::IEventProvider>;
using CRangeParam = DataModel::TCaptureValueWrapper<IParamInfo, IConstParamInfo, CParamInfo, float, float,
                                                    Core::IEventProvider>;

Core::CCharString Suffixed(const char* id, const char* suffix)
{
  Core::CCharString name(id);
  name.Append(suffix);
  return name;
}

// The info of a derived range param: the param's, renamed, its default at
// the limit shown and, for ".min" and ".max", its range pinned there.
CParamInfo RangeInfo(const IConstParamInfo& info, const SRange& range)
{
  CParamInfo derived(info);
  const char* name = info.GetName();
  // A null name counts as empty, which leaves just the suffix as the name.
  derived.SetName(Suffixed(name != nullptr ? name : "", range.nameSuffix));
  const float limit = (info.*range.get)();
  // For a param "Gain" with the range -12..12 and the default 0, ".max" is named "Gain Max" and
  // has 12 as minimum, maximum and default, while ".default" keeps the range -12..12 with the
  // default 0.
  if (range.flag != 4)
  {
    derived.SetMin(limit);
    derived.SetMax(limit);
  }
  derived.SetDefault(limit);
  return derived;
}

// What a stand-in shows of an unknown value.
CParamInfo UnknownInfo()
{
  CParamInfo unknown(2, 0.0f, 0.0f, 0.0f);
  unknown.SetUnit("?");
  unknown.SetName("?");
  return unknown;
}

} // namespace

// The log goes to m_objects and the model's own budget; the persistent and exposed registries are
// built with null in its place. SetMessageLog keeps the same split.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       CoreUtilities::CMemMessageLog* log)
  : m_timerProvider(timerProvider),
    m_threadInvoker(threadInvoker),
    m_persistentObjects(nullptr),
    m_exposedObjects(nullptr),
    m_objects(log),
    m_stateChangedListener(this, &CSkinModel::NotifyStateChanged),
    m_flaggedStateChangedListener(this, &CSkinModel::NotifyFlaggedStateChanged)
{
  m_ownBudget.SetMessageLog(log);
}

// The stand-ins are made when first asked for: most models (a collection's
// items among them) never need most of them, and each costs a few
// allocations to make and to free.
IParamObject& CSkinModel::GetNotFoundParam()
{
  if (m_notFoundParam == nullptr)
  {
    m_notFoundParam = std::make_unique<CCaptureParam>();
    m_notFoundParam->GetParamInfo().CopyFrom(UnknownInfo());
    m_notFoundParam->GetParamInfo().SetDescription("Parameter not found");
  }
  return *m_notFoundParam;
}

ICurveObject& CSkinModel::GetNotFoundCurve()
{
  if (m_notFoundCurve == nullptr)
  {
    m_notFoundCurve = std::make_unique<DataModel::Objects::CCaptureCurve>();
    const CParamInfo unknown = UnknownInfo();
    DataModel::Objects::CCurveInfo& curve = m_notFoundCurve->GetInfo();
    curve.SetDescription("Curve not found");
    curve.SetXInfo(unknown);
    curve.SetYInfo(unknown);
    curve.SetName("?");
  }
  return *m_notFoundCurve;
}

IStringObject& CSkinModel::GetNotFoundString()
{
  if (m_notFoundString == nullptr)
  {
    m_notFoundString = std::make_unique<DataModel::Objects::CCaptureString>();
    m_notFoundString->GetInfo().SetDescription("String not found");
    m_notFoundString->GetInfo().SetName("?");
    m_notFoundString->SetValue("?");
  }
  return *m_notFoundString;
}

ISurfaceObject& CSkinModel::GetNotFoundSurface()
{
  if (m_notFoundSurface == nullptr)
  {
    m_notFoundSurface = std::make_unique<DataModel::Objects::CCaptureSurface>();
    const CParamInfo unknown = UnknownInfo();
    DataModel::Objects::CSurfaceInfo& surface = m_notFoundSurface->GetInfo();
    surface.SetDescription("Surface not found");
    surface.SetXInfo(unknown);
    surface.SetYInfo(unknown);
    surface.SetZInfo(unknown);
    surface.SetName("?");
  }
  return *m_notFoundSurface;
}

IConstAction& CSkinModel::GetNotFoundAction()
{
  if (m_notFoundAction == nullptr)
  {
    m_notFoundAction = std::make_unique<DataModel::Objects::CAction>();
    m_notFoundAction->GetActionInfo().SetName("?");
    m_notFoundAction->GetActionInfo().SetDescription("Action not found");
  }
  return *m_notFoundAction;
}

CSkinModel::~CSkinModel()
{
  // DestroyObjects disconnects again, but by then the lists are empty and the model is already
  // disabled, so no object is disconnected twice.
  DisconnectAll();
  DestroyObjects();
}

// The common path of the typed Add methods. Kind selects the interfaces offered, and addInfos
// registers the infos that belong to the object; it runs only after the null check, so the
// callers' lambdas may dereference the pointer they captured. A null object is logged and refused
// whatever the flags are.
template <typename Kind, typename T, typename AddInfos>
bool CSkinModel::AddObject(const char* id, T* object, int flags, int ownership, AddInfos addInfos)
{
  if (object == nullptr)
  {
    if (CoreUtilities::CMemMessageLog* log = m_objects.GetMessageLog())
    {
      Core::CCharString text("'");
      text.Append(id);
      text.Append("' : cannot register a null object.");
      log->Log(CoreUtilities::CMemMessageLog::kError, text, 0);
    }
    return false;
  }
  bool result = true;
  // A refused id skips the infos, so no "gain.info" appears for a "gain" that was not taken.
  // Without kAddObject the infos can still be added on their own.
  if ((flags & kAddObject) != 0 && !m_objects.AddObject(id, Kind::Make(object), 1))
    result = false;
  else if ((flags & kAddInfo) != 0)
    result = addInfos();
  if (ownership == 1)
  {
    // The model takes the object over even when registration failed, so a caller that passed
    // ownership 1 must not delete it after a false result. Deletion waits for DestroyObjects,
    // because the registry or an info entry may already point into the object.
    if (flags != 0)
      TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
    else
      delete object; // nothing refers to it
  }
  return result;
}

template <typename Kind, typename T>
bool CSkinModel::AddParamObject(const char* id, T* param, int flags, int ownership)
{
  // With the id "gain", the flags 7 register "gain", "gain.info" and "gain.default"; the flags 31
  // add "gain.min" and "gain.max". The range params are tried only if everything before them
  // succeeded.
  const bool result = AddObject<Kind>(id, param, flags, ownership, [&] { return AddParamInfo(id, *param); });
  // Without range flags the param may be gone already (flags 0, owned).
  return result && ((flags & kAddRanges) == 0 || AddRangeParams(id, *param, flags));
}

// Curves and surfaces have no derived range params, so the bits 4, 8 and 0x10 register nothing
// here. They still count as non-zero flags, which makes an owned object stay until DestroyObjects.
template <typename Kind, typename T>
bool CSkinModel::AddCurveObject(const char* id, T* curve, int flags, int ownership)
{
  return AddObject<Kind>(id, curve, flags, ownership, [&] { return AddCurveInfos(id, *curve); });
}

template <typename Kind, typename T>
bool CSkinModel::AddSurfaceObject(const char* id, T* surface, int flags, int ownership)
{
  return AddObject<Kind>(id, surface, flags, ownership, [&] { return AddSurfaceInfos(id, *surface); });
}

// Strings register no info objects: kAddInfo is accepted and has no effect.
template <typename Kind, typename T>
bool CSkinModel::AddStringObject(const char* id, T* text, int flags, int ownership)
{
  return AddObject<Kind>(id, text, flags, ownership, [] { return true; });
}

// Adds the object to a list that DisconnectAll later clears. With the flags 0 it must stay out: it
// is not registered and, if owned, has already been deleted, so the list would keep a dangling
// pointer.
template <typename T, typename List>
bool CSkinModel::Listed(bool result, int flags, T* object, List& list)
{
  if (result && flags != 0)
    list.push_back(object);
  return result;
}

bool CSkinModel::AddCaptureParam(const char* id, CCaptureParam* param, int flags, int ownership)
{
  // Does not use AddParamObject, whose range params are read-only. A capture param has a writable
  // info, so its default, minimum and maximum can be offered for writing.
  const bool result = AddObject<CParamKind>(id, param, flags, ownership, [&] { return AddParamInfo(id, *param); });
  return result && ((flags & kAddRanges) == 0 || AddCaptureRangeParams(id, *param, flags));
}

bool CSkinModel::AddDisconnectableParam(const char* id, IParamWrapper* param, int flags, int ownership)
{
  return Listed(AddParamObject<CParamKind>(id, param, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(param), m_disconnect);
}

bool CSkinModel::AddParamProxy(const char* id, IParamProxy* param, int flags, int ownership)
{
  return Listed(AddParamObject<CParamKind>(id, param, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(param), m_proxies);
}

bool CSkinModel::AddParamTimerProxy(const char* id, IParamTimerProxy* param, int flags, int ownership)
{
  // Offered with IRefreshTime in addition and, unlike AddParamProxy, not entered in m_proxies.
  return AddParamObject<CParamTimerProxyKind>(id, param, flags, ownership);
}

bool CSkinModel::AddConstParam(const char* id, IConstParamObject* param, int flags, int ownership)
{
  return AddParamObject<CConstParamKind>(id, param, flags, ownership);
}

bool CSkinModel::AddDisconnectableConstParam(const char* id, IConstParamWrapper* param, int flags, int ownership)
{
  return Listed(AddParamObject<CConstParamKind>(id, param, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(param), m_disconnect);
}

bool CSkinModel::AddConstParamProxy(const char* id, IConstParamProxy* param, int flags, int ownership)
{
  return Listed(AddParamObject<CConstParamKind>(id, param, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(param), m_proxies);
}

bool CSkinModel::AddConstParamTimerProxy(const char* id, IConstParamTimerProxy* param, int flags, int ownership)
{
  return AddParamObject<CConstParamTimerProxyKind>(id, param, flags, ownership);
}

bool CSkinModel::AddCurve(const char* id, ICurveObject* curve, int flags, int ownership)
{
  return AddCurveObject<CCurveKind>(id, curve, flags, ownership);
}

bool CSkinModel::AddCurveProxy(const char* id, ICurveProxy* curve, int flags, int ownership)
{
  return Listed(AddCurveObject<CCurveKind>(id, curve, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(curve), m_proxies);
}

bool CSkinModel::AddConstCurve(const char* id, IConstCurveObject* curve, int flags, int ownership)
{
  return AddCurveObject<CConstCurveKind>(id, curve, flags, ownership);
}

bool CSkinModel::AddDisconnectableConstCurve(const char* id, IConstCurveWrapper* curve, int flags, int ownership)
{
  return Listed(AddCurveObject<CConstCurveKind>(id, curve, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(curve), m_disconnect);
}

bool CSkinModel::AddConstCurveProxy(const char* id, IConstCurveProxy* curve, int flags, int ownership)
{
  return Listed(AddCurveObject<CConstCurveKind>(id, curve, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(curve), m_proxies);
}

bool CSkinModel::AddConstCurveTimerProxy(const char* id, IConstCurveTimerProxy* curve, int flags, int ownership)
{
  return AddCurveObject<CConstCurveTimerProxyKind>(id, curve, flags, ownership);
}

bool CSkinModel::AddString(const char* id, IStringObject* text, int flags, int ownership)
{
  return AddStringObject<CStringKind>(id, text, flags, ownership);
}

bool CSkinModel::AddDisconnectableString(const char* id, IStringWrapper* text, int flags, int ownership)
{
  return Listed(AddStringObject<CStringKind>(id, text, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(text), m_disconnect);
}

bool CSkinModel::AddStringProxy(const char* id, IStringProxy* text, int flags, int ownership)
{
  return Listed(AddStringObject<CStringKind>(id, text, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(text), m_proxies);
}

bool CSkinModel::AddConstString(const char* id, IConstStringObject* text, int flags, int ownership)
{
  return AddStringObject<CConstStringKind>(id, text, flags, ownership);
}

bool CSkinModel::AddDisconnectableConstString(const char* id, IConstStringWrapper* text, int flags, int ownership)
{
  return Listed(AddStringObject<CConstStringKind>(id, text, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(text), m_disconnect);
}

bool CSkinModel::AddConstStringProxy(const char* id, IConstStringProxy* text, int flags, int ownership)
{
  return Listed(AddStringObject<CConstStringKind>(id, text, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(text), m_proxies);
}

bool CSkinModel::AddSurfaceProxy(const char* id, ISurfaceProxy* surface, int flags, int ownership)
{
  return Listed(AddSurfaceObject<CSurfaceKind>(id, surface, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(surface), m_proxies);
}

bool CSkinModel::AddConstSurface(const char* id, IConstSurfaceObject* surface, int flags, int ownership)
{
  return AddSurfaceObject<CConstSurfaceKind>(id, surface, flags, ownership);
}

bool CSkinModel::AddDisconnectableConstSurface(const char* id, IConstSurfaceWrapper* surface, int flags,
                                               int ownership)
{
  return Listed(AddSurfaceObject<CConstSurfaceKind>(id, surface, flags, ownership), flags,
                static_cast<Core::IDisconnect*>(surface), m_disconnect);
}

bool CSkinModel::AddConstSurfaceProxy(const char* id, IConstSurfaceProxy* surface, int flags, int ownership)
{
  return Listed(AddSurfaceObject<CConstSurfaceKind>(id, surface, flags, ownership), flags,
                static_cast<DataModel::IProxyValueUpdate*>(surface), m_proxies);
}

// Actions and collections are added with the flags 7, of which only the
// object's own registration applies to them.
bool CSkinModel::AddAction(const char* id, IConstAction* action, int ownership)
{
  return AddObject<CActionKind>(id, action, 7, ownership, [] { return true; });
}

bool CSkinModel::AddConstCollection(const char* id, IConstCollection* collection, int ownership)
{
  // The flags 7 are non-zero, so a registered collection is always listed. DisconnectAll then
  // reaches its items through the collection's own Disconnect.
  return Listed(AddObject<CConstCollectionKind>(id, collection, 7, ownership, [] { return true; }), 7,
                static_cast<Core::IDisconnect*>(collection), m_disconnect);
}

bool CSkinModel::AddCollection(const char* id, ICollection* collection, int ownership)
{
  return Listed(AddObject<CCollectionKind>(id, collection, 7, ownership, [] { return true; }), 7,
                static_cast<Core::IDisconnect*>(collection), m_disconnect);
}

bool CSkinModel::AddInfo(const char* id, const char* suffix, IConstParamInfo& info)
{
  // The info is registered by address and stays part of its object, so that object has to live
  // until the entry is gone.
  return m_objects.AddObject(Suffixed(id, suffix), CInfoKind::Make(&info), 1);
}

bool CSkinModel::AddParamInfo(const char* id, IConstParamObject& param)
{
  return AddInfo(id, ".info", param.GetInfo());
}

bool CSkinModel::AddCurveInfos(const char* id, IConstCurveObject& curve)
{
  DataModel::Objects::IConstCurveInfo& info = curve.GetInfo();
  // Stops at the first refusal: if ".x_info" is not taken, ".y_info" is not tried, and the entry
  // of the curve itself remains.
  return AddInfo(id, ".x_info", info.GetXInfo()) && AddInfo(id, ".y_info", info.GetYInfo());
}

bool CSkinModel::AddSurfaceInfos(const char* id, IConstSurfaceObject& surface)
{
  DataModel::Objects::IConstSurfaceInfo& info = surface.GetInfo();
  return AddInfo(id, ".x_info", info.GetXInfo()) && AddInfo(id, ".y_info", info.GetYInfo()) &&
         AddInfo(id, ".z_info", info.GetZInfo());
}

bool CSkinModel::AddRangeParams(const char* id, IConstParamObject& param, int flags)
{
  IConstParamInfo& info = param.GetInfo();
  bool result = true;
  for (const SRange& range : kRanges)
  {
    if ((flags & range.flag) == 0)
      continue;
    // The value comes from the param's info through range.get, and the info's change event is
    // handed over as the signal for it. The param therefore has to outlive the derived one.
    auto* derived = new CConstRangeParam(&info, range.get, &info.GetChangeEvent(), nullptr, nullptr);
    derived->GetConfigurableInfo().CopyFrom(RangeInfo(info, range));
    if (m_objects.AddObject(Suffixed(id, range.suffix), CConstParamKind::Make(derived), 1))
      TakeOwnership(new CoreUtilities::TDestroyAdapter<CConstRangeParam>(derived));
    else
    {
      // No list has taken it over yet, so it is deleted here. The loop goes on: if "gain.min" is
      // refused, "gain.max" is still tried, and the result is false.
      delete derived;
      result = false;
    }
  }
  return result;
}

bool CSkinModel::AddCaptureRangeParams(const char* id, CCaptureParam& param, int flags)
{
  IParamInfo& info = param.GetParamInfo();
  bool result = true;
  for (const SRange& range : kRanges)
  {
    if ((flags & range.flag) == 0)
      continue;
    // Any float can be written: the param's own range is what changes.
    CParamInfo derivedInfo(info);
    // Only the name is taken from RangeInfo. Its pinned minimum and maximum would leave a single
    // permitted value, whereas here the range is opened to all finite floats.
    derivedInfo.SetName(RangeInfo(info, range).GetName());
    derivedInfo.SetDefault((info.*range.get)());
    derivedInfo.SetMin(-FLT_MAX);
    derivedInfo.SetMax(FLT_MAX);
    // With range.set given, a write goes to the param's own info: writing 6 to "gain.max" ends in
    // SetMax(6) there.
    auto* derived = new CRangeParam(&info, range.get, range.set, nullptr, nullptr, &info.GetChangeEvent(), nullptr,
                                    nullptr);
    derived->GetConfigurableInfo().CopyFrom(derivedInfo);
    if (m_objects.AddObject(Suffixed(id, range.suffix), CParamKind::Make(derived), 1))
      TakeOwnership(new CoreUtilities::TDestroyAdapter<CRangeParam>(derived));
    else
    {
      delete derived;
      result = false;
    }
  }
  return result;
}

void CSkinModel::AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int ownership)
{
  if (object == nullptr)
    return;
  m_disconnectAndPause.push_back(object);
  // The adapter carries the object's type, which lets the single list m_owned hold objects of
  // unrelated types.
  if (ownership == 1)
    TakeOwnership(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
}

void CSkinModel::AddDisconnect(Core::IDisconnect* object, int ownership)
{
  if (object == nullptr)
    return;
  m_disconnect.push_back(object);
  if (ownership == 1)
    TakeOwnership(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

void CSkinModel::TakeOwnership(Core::IDestroy* object)
{
  if (object != nullptr)
    m_owned.push_back(object);
}

Core::IEventProvider* CSkinModel::FindChangeEvent(Runtime::IDynamicObject* object)
{
  // Values are followed by their value-changed event, collections by their count-changed event. An
  // object that offers neither interface gives null, which the callers take as not followable.
  if (auto* value = FindInterface<Core::IValueChangedEventProvider>(object))
    return &value->GetValueChangedEvent();
  if (auto* collection = FindInterface<IConstCollection>(object))
    return &collection->GetCountChangedEvent();
  return nullptr;
}

// Removes both listeners without asking which were added. The flagged one is there only for
// flagged objects, and RemoveObject comes here for objects that were never persistent, so removing
// an absent listener has to be harmless.
void CSkinModel::StopFollowing(Runtime::IDynamicObject* object)
{
  if (Core::IEventProvider* changed = FindChangeEvent(object))
  {
    changed->RemoveListener(static_cast<Core::ICommand*>(&m_stateChangedListener));
    changed->RemoveListener(static_cast<Core::ICommand*>(&m_flaggedStateChangedListener));
  }
}

bool CSkinModel::MakePersistent(const char* id, bool flagged)
{
  Runtime::IDynamicObject* object = m_objects.FindObject(id);
  // An object whose changes cannot be followed (an action, an info) would
  // never tell the state of a change: refused, so that the caller reports it.
  Core::IEventProvider* changed = FindChangeEvent(object);
  if (changed == nullptr || !m_persistentObjects.AddObject(id, object, 0))
    return false;
  // Follows the object only once the persistent registry has taken it, so that a refused id leaves
  // no listener behind.
  changed->AddListener(&m_stateChangedListener);
  // A flagged object has both listeners: its change is reported as a state change and as a flagged
  // one.
  if (flagged)
    changed->AddListener(&m_flaggedStateChangedListener);
  return true;
}

bool CSkinModel::Expose(const char* id)
{
  Runtime::IDynamicObject* object = m_objects.FindObject(id);
  // Needs no change event, unlike MakePersistent, so actions and infos can be exposed as well. The
  // ownership 0 leaves the dynamic object with m_objects.
  return object != nullptr && m_exposedObjects.AddObject(id, object, 0);
}

void CSkinModel::RemoveObject(const char* id)
{
  // Comes first because the event is reached through the dynamic object, which m_objects gives up
  // below. The two registries that only refer to it are cleared of it before m_objects is. An
  // owned object itself stays in m_owned, since the disconnect and proxy lists may still point to
  // it.
  if (Runtime::IDynamicObject* object = m_objects.FindObject(id))
    StopFollowing(object);
  m_exposedObjects.DeleteObject(id);
  m_persistentObjects.DeleteObject(id);
  m_objects.DeleteObject(id);
}

void CSkinModel::DisconnectAll()
{
  // Listeners of the enabled event are told while the objects are still connected.
  SetEnabled(false);
  const std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> persistent(
    m_persistentObjects.GetObjects());
  // The state listeners go before anything is disconnected, so that changes caused by
  // disconnecting are not reported as changes of the persistent state.
  for (persistent->First(); !persistent->IsDone(); persistent->Next())
    StopFollowing(&persistent->Current());
  // By index: a disconnected object may list another one meanwhile.
  for (std::size_t i = 0; i < m_disconnect.size(); ++i)
    m_disconnect[i]->Disconnect();
  for (std::size_t i = 0; i < m_disconnectAndPause.size(); ++i)
    m_disconnectAndPause[i]->Disconnect();
  // Emptied so that a second call finds nothing to disconnect, and so that no list points to an
  // object that DestroyObjects is about to delete.
  m_disconnectAndPause.clear();
  m_disconnect.clear();
  m_proxies.clear();
}

void CSkinModel::DestroyObjects()
{
  DisconnectAll();
  // The registries go before the owned objects, because their dynamic objects hold plain pointers
  // to these. m_objects is last of the three, as the other two refer to its entries.
  m_exposedObjects.Clear();
  m_persistentObjects.Clear();
  m_objects.Clear();
  // Newest first; taken off the list before it goes, in case its
  // destruction reaches back into the model.
  while (!m_owned.empty())
  {
    // The order matters for derived range params: AddObject lists an owned param first and its
    // ".default", ".min" and ".max" follow, so taking from the back deletes them before the param
    // whose info they read.
    Core::IDestroy* object = m_owned.back();
    m_owned.pop_back();
    delete object;
  }
  // Returns exactly what TakeElement was granted. The reset to 0 keeps a later call, such as the
  // one from the destructor, from giving the same elements back again.
  m_budget->GiveBackElements(m_elementsHeld);
  m_elementsHeld = 0;
}

void CSkinModel::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // Stored before the event, so that a listener asking the model already sees the new state.
  m_enabled = enabled;
  m_enabledChangedEvent.Notify();
}

void CSkinModel::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
  m_objects.SetMessageLog(log);
  m_ownBudget.SetMessageLog(log);
}

bool CSkinModel::TakeElement(const char* name)
{
  // Only a granted element is counted; counting a refused one would make DestroyObjects give back
  // more than was taken.
  if (!m_budget->TakeElement(name))
    return false;
  ++m_elementsHeld;
  return true;
}

} // namespace Tessel::SkinEngine
