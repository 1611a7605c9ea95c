#pragma once

#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Serialization/ISerializable.h"

// Declared here, in the lowest layer that uses it: the plug-in model holds its
// models through it, and the skin engine implements it. Declarations only.

namespace Tessel::Core {
class IDestroy;
class IDisconnect;
} // namespace Tessel::Core

namespace Tessel::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tessel::System

namespace Tessel::DataModel {
class IConstCollection;
class ICollection;
class IDisconnectAndPause;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class IConstAction;
class CCaptureParam;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

class ISkinDynamicObjectsDictionary;
class ISkinModelExposure;

// The registry of a model's named objects: parameters, curves, surfaces,
// strings, actions and collections, found by identifier in its objects
// dictionary. Objects are added with the add flags of the model language: 1
// registers the object under its identifier, 2 its info objects (id +
// ".info" for a parameter, ".x_info", ".y_info" and for a surface ".z_info"),
// 4, 8 and 0x10 a parameter's derived id + ".default", ".min" and ".max"
// parameters. Ownership 1 hands the object to the model, which destroys
// what it owns newest first; any other value leaves it with the caller.
//
// The model keeps two more dictionaries over the same entries: the persistent
// objects, whose values form its state, and the exposed objects, which other
// models may import. Serialize writes the state as the object "state";
// DeSerialize applies one only when it reads one whole, so that an empty data
// object leaves the model as it is.
//
// Enabled (IEnable) is false until a state has been applied.
//
// Threads: a model and its objects live on the thread of its invoker; nothing
// here locks.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
  ~ISkinModel() override = default;

  // Empty, never null, when the model has no identifier.
  virtual const char* GetId() const = 0;
  virtual void SetId(const char* id) = 0;

  // Stand-ins, named "?", for objects whose identifier is unknown.
  virtual IParamObject& GetNotFoundParam() = 0;
  virtual ICurveObject& GetNotFoundCurve() = 0;
  virtual IStringObject& GetNotFoundString() = 0;
  virtual ISurfaceObject& GetNotFoundSurface() = 0;
  virtual DataModel::Objects::IConstAction& GetNotFoundAction() = 0;

  // Where the model's timer proxies poll, and the thread of its objects.
  virtual System::ITimerProvider* GetTimerProvider() const = 0;
  virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

  // The Add operations: true when every registration asked for by the flags
  // succeeded. A taken identifier fails (and is logged); what was registered
  // before a failure stays, and an object handed over is owned all the same.
  // The Disconnectable forms also list the object for DisconnectAll, the
  // Proxy forms for the catch-up before a state is applied.
  virtual bool AddCaptureParam(const char* id, DataModel::Objects::CCaptureParam* param, int flags,
                               int ownership) = 0;
  virtual bool AddDisconnectableParam(const char* id, IParamWrapper* param, int flags, int ownership) = 0;
  virtual bool AddParamProxy(const char* id, IParamProxy* param, int flags, int ownership) = 0;
  virtual bool AddParamTimerProxy(const char* id, IParamTimerProxy* param, int flags, int ownership) = 0;
  virtual bool AddConstParam(const char* id, IConstParamObject* param, int flags, int ownership) = 0;
  virtual bool AddDisconnectableConstParam(const char* id, IConstParamWrapper* param, int flags,
                                           int ownership) = 0;
  virtual bool AddConstParamProxy(const char* id, IConstParamProxy* param, int flags, int ownership) = 0;
  virtual bool AddConstParamTimerProxy(const char* id, IConstParamTimerProxy* param, int flags,
                                       int ownership) = 0;
  virtual bool AddCurve(const char* id, ICurveObject* curve, int flags, int ownership) = 0;
  virtual bool AddCurveProxy(const char* id, ICurveProxy* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurve(const char* id, IConstCurveObject* curve, int flags, int ownership) = 0;
  virtual bool AddDisconnectableConstCurve(const char* id, IConstCurveWrapper* curve, int flags,
                                           int ownership) = 0;
  virtual bool AddConstCurveProxy(const char* id, IConstCurveProxy* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurveTimerProxy(const char* id, IConstCurveTimerProxy* curve, int flags,
                                       int ownership) = 0;
  virtual bool AddString(const char* id, IStringObject* text, int flags, int ownership) = 0;
  virtual bool AddDisconnectableString(const char* id, IStringWrapper* text, int flags, int ownership) = 0;
  virtual bool AddStringProxy(const char* id, IStringProxy* text, int flags, int ownership) = 0;
  virtual bool AddConstString(const char* id, IConstStringObject* text, int flags, int ownership) = 0;
  virtual bool AddDisconnectableConstString(const char* id, IConstStringWrapper* text, int flags,
                                            int ownership) = 0;
  virtual bool AddConstStringProxy(const char* id, IConstStringProxy* text, int flags, int ownership) = 0;
  virtual bool AddSurfaceProxy(const char* id, ISurfaceProxy* surface, int flags, int ownership) = 0;
  virtual bool AddConstSurface(const char* id, IConstSurfaceObject* surface, int flags, int ownership) = 0;
  virtual bool AddDisconnectableConstSurface(const char* id, IConstSurfaceWrapper* surface, int flags,
                                             int ownership) = 0;
  virtual bool AddConstSurfaceProxy(const char* id, IConstSurfaceProxy* surface, int flags, int ownership) = 0;
  virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int ownership) = 0;
  // Both collection forms also list the collection for DisconnectAll.
  virtual bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int ownership) = 0;
  virtual bool AddCollection(const char* id, DataModel::ICollection* collection, int ownership) = 0;

  // Objects without an identifier that DisconnectAll disconnects (and the
  // first kind, links, are paused while a state is applied).
  virtual void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int ownership) = 0;
  virtual void AddDisconnect(Core::IDisconnect* object, int ownership) = 0;
  // The model deletes the object with the others it owns, newest first.
  virtual void TakeOwnership(Core::IDestroy* object) = 0;

  // The names the skin refers to.
  virtual ISkinModelExposure& GetExposure() = 0;

  // Enters a registered object into the persistent objects, whose changes
  // fire the state-changed event (and, when flagged, the flagged one too).
  // False for an unknown or already persistent identifier, and for an object
  // with no change to follow (an action, an info object).
  virtual bool MakePersistent(const char* id, bool flagged) = 0;
  // Enters a registered object into the exposed objects. False for an
  // unknown or already exposed identifier.
  virtual bool Expose(const char* id) = 0;

  virtual const ISkinDynamicObjectsDictionary& GetExposedObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary& GetPersistentObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary& GetObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary& GetObjects() = 0;

  // Forgets the identifier in the three dictionaries; the object itself
  // survives (the model destroys it later when it owns it).
  virtual void RemoveObject(const char* id) = 0;

  // Raised when a persistent object changes.
  virtual Core::IEventProvider& GetStateChangedEvent() = 0;
  // Raised when an object made persistent with the flag changes.
  virtual Core::IEventProvider& GetFlaggedStateChangedEvent() = 0;
};

} // namespace Tessel::SkinEngine
