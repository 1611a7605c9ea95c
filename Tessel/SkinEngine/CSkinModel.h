#pragma once

#include <memory>
#include <vector>

#include "Tessel/SkinEngine/CDynamicObjectsDictionary.h"
#include "Tessel/SkinEngine/CSkinModelBudget.h"
#include "Tessel/SkinEngine/CSkinModelExposure.h"
#include "audio/Plugin/ISkinModel.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel {
class IProxyValueUpdate;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class CAction;
class CCaptureCurve;
class CCaptureParam;
class CCaptureString;
class CCaptureSurface;
} // namespace Tessel::DataModel::Objects

namespace Tessel::Runtime {
class CDynamicObject;
} // namespace Tessel::Runtime

namespace Tessel::SkinEngine {

// The registry of a model's named objects (see ISkinModel). Each object is
// offered in the objects dictionary by a dynamic object that holds, without
// owning them, the interfaces of its kind, under the identifiers of
// ModelInterfaceIds.h; the persistent and exposed dictionaries borrow the
// same dynamic objects. Removing an entry never destroys the model object:
// the model destroys only what was handed to it, newest first, in
// DestroyObjects.
//
// Derived range parameters: the ".default", ".min" and ".max" of a parameter
// follow its live info through capture value wrappers. Those of a
// CCaptureParam are writable, with the float limits as range, so that
// writing id + ".max" changes the parameter's maximum; the others are
// read-only, their range pinned to the limit they show.
//
// Threads: a model and its objects live on the thread of its invoker; no
// lock is taken.
class CSkinModel : public virtual ISkinModel
{
public:
  // The values of the persistent objects (CSkinModelState.h).
  class CState;

  // The timers of the model's objects run on the provider and its objects
  // live on the invoker's thread (neither owned). Duplicate identifiers and
  // lookup errors go to the log of the objects dictionary, which may be null.
  CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
             CoreUtilities::CMemMessageLog* log);
  // Disconnects and destroys everything.
  ~CSkinModel() override;
  CSkinModel(const CSkinModel&) = delete;
  CSkinModel& operator=(const CSkinModel&) = delete;

  const char* GetId() const override { return m_id.GetString(); }
  void SetId(const char* id) override { m_id = id; }

  IParamObject& GetNotFoundParam() override;
  ICurveObject& GetNotFoundCurve() override;
  IStringObject& GetNotFoundString() override;
  ISurfaceObject& GetNotFoundSurface() override;
  DataModel::Objects::IConstAction& GetNotFoundAction() override;

  System::ITimerProvider* GetTimerProvider() const override { return m_timerProvider; }
  System::IThreadInvoker* GetThreadInvoker() const override { return m_threadInvoker; }

  bool AddCaptureParam(const char* id, DataModel::Objects::CCaptureParam* param, int flags, int ownership) override;
  bool AddDisconnectableParam(const char* id, IParamWrapper* param, int flags, int ownership) override;
  bool AddParamProxy(const char* id, IParamProxy* param, int flags, int ownership) override;
  bool AddParamTimerProxy(const char* id, IParamTimerProxy* param, int flags, int ownership) override;
  bool AddConstParam(const char* id, IConstParamObject* param, int flags, int ownership) override;
  bool AddDisconnectableConstParam(const char* id, IConstParamWrapper* param, int flags, int ownership) override;
  bool AddConstParamProxy(const char* id, IConstParamProxy* param, int flags, int ownership) override;
  bool AddConstParamTimerProxy(const char* id, IConstParamTimerProxy* param, int flags, int ownership) override;
  bool AddCurve(const char* id, ICurveObject* curve, int flags, int ownership) override;
  bool AddCurveProxy(const char* id, ICurveProxy* curve, int flags, int ownership) override;
  bool AddConstCurve(const char* id, IConstCurveObject* curve, int flags, int ownership) override;
  bool AddDisconnectableConstCurve(const char* id, IConstCurveWrapper* curve, int flags, int ownership) override;
  bool AddConstCurveProxy(const char* id, IConstCurveProxy* curve, int flags, int ownership) override;
  bool AddConstCurveTimerProxy(const char* id, IConstCurveTimerProxy* curve, int flags, int ownership) override;
  bool AddString(const char* id, IStringObject* text, int flags, int ownership) override;
  bool AddDisconnectableString(const char* id, IStringWrapper* text, int flags, int ownership) override;
  bool AddStringProxy(const char* id, IStringProxy* text, int flags, int ownership) override;
  bool AddConstString(const char* id, IConstStringObject* text, int flags, int ownership) override;
  bool AddDisconnectableConstString(const char* id, IConstStringWrapper* text, int flags, int ownership) override;
  bool AddConstStringProxy(const char* id, IConstStringProxy* text, int flags, int ownership) override;
  bool AddSurfaceProxy(const char* id, ISurfaceProxy* surface, int flags, int ownership) override;
  bool AddConstSurface(const char* id, IConstSurfaceObject* surface, int flags, int ownership) override;
  bool AddDisconnectableConstSurface(const char* id, IConstSurfaceWrapper* surface, int flags,
                                     int ownership) override;
  bool AddConstSurfaceProxy(const char* id, IConstSurfaceProxy* surface, int flags, int ownership) override;
  bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int ownership) override;
  bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int ownership) override;
  bool AddCollection(const char* id, DataModel::ICollection* collection, int ownership) override;

  void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int ownership) override;
  void AddDisconnect(Core::IDisconnect* object, int ownership) override;
  void TakeOwnership(Core::IDestroy* object) override;

  CSkinModelExposure& GetExposure() override { return m_exposure; }

  bool MakePersistent(const char* id, bool flagged) override;
  bool Expose(const char* id) override;

  const CDynamicObjectsDictionary& GetExposedObjects() const override { return m_exposedObjects; }
  CDynamicObjectsDictionary& GetExposedObjects() override { return m_exposedObjects; }
  const CDynamicObjectsDictionary& GetPersistentObjects() const override { return m_persistentObjects; }
  CDynamicObjectsDictionary& GetPersistentObjects() override { return m_persistentObjects; }
  const CDynamicObjectsDictionary& GetObjects() const override { return m_objects; }
  CDynamicObjectsDictionary& GetObjects() override { return m_objects; }

  void RemoveObject(const char* id) override;

  Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
  Core::IEventProvider& GetFlaggedStateChangedEvent() override { return m_flaggedStateChangedEvent; }

  // Disables the model, stops following the persistent objects, disconnects
  // every listed object (the plain list first, then the links) and empties
  // the three lists. The objects stay registered and alive.
  virtual void DisconnectAll();
  // DisconnectAll, then empties the three dictionaries and deletes what the
  // model owns, newest first. The model can be filled again afterwards.
  virtual void DestroyObjects();

  // The state as the object "state": version 2 and five lists (see CState).
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Applies the object "state" only when it was read whole; otherwise false
  // and the model keeps its values.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  // The current values of the persistent objects: read-write params, curves
  // and surfaces, strings (read-only ones too) and collection counts.
  void GetState(CState& state) const;
  // Applies a state, disabled and with its links paused: the proxies catch
  // up, collection counts are set first (so that the items exist), the
  // persistent objects the state lacks go back to their defaults (surfaces,
  // collections and read-only objects keep theirs), then the values are
  // applied; change events fire as values change. Unknown identifiers and
  // objects of another kind are skipped. Enabled afterwards.
  void SetState(const CState& state);

  bool IsEnabled() const override { return m_enabled; }
  // Fires the enabled-changed event on a real change only.
  void SetEnabled(bool enabled) override;
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }

  // Where duplicate identifiers, lookup errors and shortages of its own
  // budget go from now on; null for nowhere.
  void SetMessageLog(CoreUtilities::CMemMessageLog* log);

  // The budget that this model, its collections and their items share: its
  // own, or that of the model whose collection item it is.
  CSkinModelBudget& GetBudget() { return *m_budget; }
  // Shares the budget of parent, which outlives this model, in place of its
  // own: for the model of a collection item, before anything is built.
  void ShareBudget(CSkinModel& parent) { m_budget = parent.m_budget; }
  // One element read for this model, from the budget, held until
  // DestroyObjects; false once the budget is spent.
  bool TakeElement(const char* name);

private:
  // Steps shared by every Add: the dynamic object of the Kind under id (flag
  // 1), the info objects (flag 2, through addInfos), then ownership.
  template <typename Kind, typename T, typename AddInfos>
  bool AddObject(const char* id, T* object, int flags, int ownership, AddInfos addInfos);
  // Params add their derived range params as well.
  template <typename Kind, typename T>
  bool AddParamObject(const char* id, T* param, int flags, int ownership);
  template <typename Kind, typename T>
  bool AddCurveObject(const char* id, T* curve, int flags, int ownership);
  template <typename Kind, typename T>
  bool AddSurfaceObject(const char* id, T* surface, int flags, int ownership);
  template <typename Kind, typename T>
  bool AddStringObject(const char* id, T* text, int flags, int ownership);
  // What the listing forms add to their list once the Add has succeeded.
  template <typename T, typename List>
  static bool Listed(bool result, int flags, T* object, List& list);

  // The info objects of a param, a curve and a surface: each registration
  // only once the previous one succeeded.
  bool AddInfo(const char* id, const char* suffix, DataModel::Objects::IConstParamInfo& info);
  bool AddParamInfo(const char* id, IConstParamObject& param);
  bool AddCurveInfos(const char* id, IConstCurveObject& curve);
  bool AddSurfaceInfos(const char* id, IConstSurfaceObject& surface);

  // The derived ".default", ".min" and ".max" params asked for by flags.
  bool AddRangeParams(const char* id, IConstParamObject& param, int flags);
  bool AddCaptureRangeParams(const char* id, DataModel::Objects::CCaptureParam& param, int flags);

  // The event that tells of a change of a registered object, or null.
  static Core::IEventProvider* FindChangeEvent(Runtime::IDynamicObject* object);
  void StopFollowing(Runtime::IDynamicObject* object);

  // Step 4 of SetState: the collection counts, before any value.
  void ApplyCollectionCounts(const CState& state);

  void NotifyStateChanged() { m_stateChangedEvent.Notify(); }
  void NotifyFlaggedStateChanged() { m_flaggedStateChangedEvent.Notify(); }

  std::vector<DataModel::IDisconnectAndPause*> m_disconnectAndPause;
  std::vector<Core::IDisconnect*> m_disconnect;
  std::vector<DataModel::IProxyValueUpdate*> m_proxies;
  // Destroyed from the back: newest first.
  std::vector<Core::IDestroy*> m_owned;
  // By pointer: users of the model need not see the object classes. Made
  // when first asked for.
  std::unique_ptr<DataModel::Objects::CCaptureParam> m_notFoundParam;
  std::unique_ptr<DataModel::Objects::CCaptureCurve> m_notFoundCurve;
  std::unique_ptr<DataModel::Objects::CCaptureSurface> m_notFoundSurface;
  std::unique_ptr<DataModel::Objects::CCaptureString> m_notFoundString;
  std::unique_ptr<DataModel::Objects::CAction> m_notFoundAction;
  System::ITimerProvider* m_timerProvider;
  System::IThreadInvoker* m_threadInvoker;
  CDynamicObjectsDictionary m_persistentObjects;
  CDynamicObjectsDictionary m_exposedObjects;
  CDynamicObjectsDictionary m_objects;
  Core::CCharString m_id;
  Core::CEventProvider m_flaggedStateChangedEvent;
  Core::CEventProvider m_stateChangedEvent;
  Core::CEventProvider m_enabledChangedEvent;
  Core::TCommand<CSkinModel> m_stateChangedListener;
  Core::TCommand<CSkinModel> m_flaggedStateChangedListener;
  bool m_enabled = false;
  CSkinModelExposure m_exposure;
  CSkinModelBudget m_ownBudget;
  CSkinModelBudget* m_budget = &m_ownBudget;
  long m_elementsHeld = 0;
};

} // namespace Tessel::SkinEngine
