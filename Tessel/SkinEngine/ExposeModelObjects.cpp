/*
 * Puts one model's objects into another and takes them out again. The direct import adds the
 * source's own pointers to the target's dictionary in a single walk. The proxy import works in two
 * stages: a command run through the source's invoker gathers names and typed pointers, then the
 * calling thread builds a proxy for each gathered entry that the filter lets through. Both imports
 * share the walk and the naming rule. The two removals first copy the names they need, then remove
 * them.
 */
#include "Tessel/SkinEngine/ExposeModelObjects.h"

#include <memory>
#include <variant>
#include <vector>

#include "Tessel/SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "audio/Plugin/ISkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "datamodel/Objects/CParamFloatValueHolder.h"
#include "datamodel/Objects/CStringValueHolder.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TCaptureValueMTProxy.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TObjectMTProxy.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Tessel::SkinEngine {

namespace {

using namespace DataModel::Objects;

// Used when no filter narrows the import, and for a string the filter keeps. Its opposite is 0,
// for which no proxy is built.
constexpr int kAllFlags = 7;

using CSurfaceProxy = DataModel::TObjectMTProxy<ISurfaceObject, IConstSurfaceObject, IConstSurfaceInfo,
                                                Math::IBinaryFunction>;
using CConstSurfaceProxy = DataModel::TConstObjectMTProxy<IConstSurfaceObject, IConstSurfaceInfo, Math::IBinaryFunction>;
using CCurveProxy = DataModel::TObjectMTProxy<ICurveObject, IConstCurveObject, IConstCurveInfo, Math::IFunction>;
using CConstCurveProxy = DataModel::TConstObjectMTProxy<IConstCurveObject, IConstCurveInfo, Math::IFunction>;
using CParamProxy =
  DataModel::TCaptureValueMTProxy<IParamObject, IConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CConstParamProxy =
  DataModel::TConstCaptureValueMTProxy<IConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CStringProxy = DataModel::TCaptureValueMTProxy<IStringObject, IConstStringObject, IConstStringInfo,
                                                     const char*, CStringValueHolder>;
using CConstStringProxy =
  DataModel::TConstCaptureValueMTProxy<IConstStringObject, IConstStringInfo, const char*, CStringValueHolder>;

// The interface an object is imported through: the first of the table's
// order that it offers.
using CFace = std::variant<ISurfaceObject*, IConstSurfaceObject*, ICurveObject*, IConstCurveObject*, IParamObject*,
                           IConstParamObject*, IStringObject*, IConstStringObject*>;

// What crosses from the source's thread to the target's: a name already prefixed, and a bare
// pointer that does not keep the object alive.
struct SExposed
{
  Core::CCharString id;
  CFace face;
};

// A source called "Synth" turns "Gain" into "Synth.Gain"; with an empty source id the result is
// "Gain", without a dot.
Core::CCharString ImportedId(const ISkinModel& source, const char* id)
{
  Core::CCharString name(source.GetId());
  if (name.GetLength() > 0)
    name.Append(".");
  name.Append(id);
  return name;
}

// Calls visit(id, object) for each exposed object of the source.
template <typename Visit>
void ForEachExposed(ISkinModel& source, Visit visit)
{
  ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(exposed.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
    visit(ids->GetValue(), exposed.FindObject(ids->GetValue()));
}

// Leaves face untouched on failure, so calls can be chained with || and the first hit decides the
// alternative.
template <typename I>
bool TakeFace(Runtime::IDynamicObject* object, CFace& face)
{
  if (I* found = FindInterface<I>(object))
  {
    face = found;
    return true;
  }
  return false;
}

// Runs on the source's thread: what the import needs of the source, read
// while nothing else touches its dictionaries.
class CCollectExposed : public Core::ICommand
{
public:
  explicit CCollectExposed(ISkinModel& source) : m_source(source) {}

  void Execute() override
  {
    ForEachExposed(m_source, [this](const char* id, Runtime::IDynamicObject* object) {
      CFace face;
      // Each read-write interface is tried before its read-only one, or an object offering both
      // would get a read-only proxy. One with IParamObject and IConstParamObject stops at the
      // fifth test and later gets a CParamProxy. An object with none of the eight is dropped
      // without failing the import.
      if (TakeFace<ISurfaceObject>(object, face) || TakeFace<IConstSurfaceObject>(object, face) ||
          TakeFace<ICurveObject>(object, face) || TakeFace<IConstCurveObject>(object, face) ||
          TakeFace<IParamObject>(object, face) || TakeFace<IConstParamObject>(object, face) ||
          TakeFace<IStringObject>(object, face) || TakeFace<IConstStringObject>(object, face))
        exposed.push_back(SExposed{ImportedId(m_source, id), face});
    });
  }

  // Filled by Execute on the source's thread and read only after InvokeAndWait has succeeded, so
  // it has no lock.
  std::vector<SExposed> exposed;

private:
  ISkinModel& m_source;
};

// Builds the proxy of one collected object on the target's thread and hands
// it to the target; true when nothing failed (a filtered-out object too).
class CProxyImporter
{
public:
  CProxyImporter(ISkinModel& target, ISkinModelExposure* filter, System::IThreadInvoker* sourceInvoker)
    : m_target(target), m_filter(filter), m_targetInvoker(target.GetThreadInvoker()), m_sourceInvoker(sourceInvoker)
  {
  }

  bool Import(const SExposed& entry)
  {
    const char* id = entry.id;
    // The alternative held selects the proxy class, the flag query and the adder at compile time.
    // The final else serves IConstStringObject alone; a new alternative in CFace needs its own
    // branch before it.
    return std::visit(
      [&](auto* face) {
        using Face = std::remove_pointer_t<decltype(face)>;
        if constexpr (std::is_same_v<Face, ISurfaceObject>)
          return Add<CSurfaceProxy>(id, face, SurfaceFlags(id), &ISkinModel::AddSurfaceProxy);
        else if constexpr (std::is_same_v<Face, IConstSurfaceObject>)
          return Add<CConstSurfaceProxy>(id, face, SurfaceFlags(id), &ISkinModel::AddConstSurfaceProxy);
        else if constexpr (std::is_same_v<Face, ICurveObject>)
          return Add<CCurveProxy>(id, face, CurveFlags(id), &ISkinModel::AddCurveProxy);
        else if constexpr (std::is_same_v<Face, IConstCurveObject>)
          return Add<CConstCurveProxy>(id, face, CurveFlags(id), &ISkinModel::AddConstCurveProxy);
        else if constexpr (std::is_same_v<Face, IParamObject>)
          return Add<CParamProxy>(id, face, ParamFlags(id), &ISkinModel::AddParamProxy);
        else if constexpr (std::is_same_v<Face, IConstParamObject>)
          return Add<CConstParamProxy>(id, face, ParamFlags(id), &ISkinModel::AddConstParamProxy);
        else if constexpr (std::is_same_v<Face, IStringObject>)
          return Add<CStringProxy>(id, face, StringFlags(id), &ISkinModel::AddStringProxy);
        else
          return Add<CConstStringProxy>(id, face, StringFlags(id), &ISkinModel::AddConstStringProxy);
      },
      entry.face);
  }

private:
  // These queries pass the prefixed name, so the filter must know objects as "Synth.Gain", not
  // "Gain".
  int SurfaceFlags(const char* id) const { return m_filter ? m_filter->GetSurfaceExposureFlags(id) : kAllFlags; }
  int CurveFlags(const char* id) const { return m_filter ? m_filter->GetCurveExposureFlags(id) : kAllFlags; }
  int ParamFlags(const char* id) const { return m_filter ? m_filter->GetParamExposureFlags(id) : kAllFlags; }
  int StringFlags(const char* id) const
  {
    // For strings the filter's answer is only a yes or no: 2 becomes 7, and 0 stays 0.
    return m_filter == nullptr || m_filter->GetObjectExposureFlags(id) != 0 ? kAllFlags : 0;
  }

  template <typename Proxy, typename Face, typename AddProxy>
  bool Add(const char* id, Face* face, int flags, AddProxy add)
  {
    // Tested before the proxy is allocated, so a filtered-out object costs nothing and counts as
    // success.
    if (flags == 0)
      return true;
    // The target's invoker comes before the source's; both have the same type, so a swap would
    // still compile. Ownership leaves with the call, as nothing here keeps or deletes the proxy.
    return (m_target.*add)(id, new Proxy(face, m_targetInvoker, m_sourceInvoker), flags, 1);
  }

  ISkinModel& m_target;
  ISkinModelExposure* m_filter;
  System::IThreadInvoker* m_targetInvoker;
  System::IThreadInvoker* m_sourceInvoker;
};

} // namespace

bool ExposeModelObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* filter)
{
  if (target == nullptr || source == nullptr)
    return false;
  bool result = true;
  ForEachExposed(*source, [&](const char* id, Runtime::IDynamicObject* object) {
    const Core::CCharString name = ImportedId(*source, id);
    // The curve query serves objects of every kind, since their type is not examined here. A zero
    // skips the object and leaves the result alone.
    if (filter != nullptr && filter->GetCurveExposureFlags(name) == 0)
      return;
    if (!target->GetObjects().AddObject(name, object, 0))
      result = false;
  });
  return result;
}

bool ExposeModelObjectsThroughProxies(ISkinModel* target, ISkinModel* source, ISkinModelExposure* filter)
{
  if (target == nullptr || source == nullptr)
    return false;
  System::IThreadInvoker* sourceInvoker = source->GetThreadInvoker();
  if (sourceInvoker == nullptr || target->GetThreadInvoker() == nullptr)
    return false;
  // The command lives on this stack, so the invoker must be done with it before this function
  // returns.
  CCollectExposed collect(*source);
  if (!sourceInvoker->InvokeAndWait(&collect, false))
    return false;
  bool result = true;
  // The collected pointers are used from here on, so the source's objects must still exist while
  // their proxies are built.
  CProxyImporter importer(*target, filter, sourceInvoker);
  for (const SExposed& entry : collect.exposed)
    if (!importer.Import(entry))
      result = false;
  return result;
}

void RemoveModelObjects(ISkinModel* target, ISkinModel* source)
{
  if (target == nullptr || source == nullptr)
    return;
  // Names are copied out before the first removal, so that removing cannot disturb the iterator,
  // even if both arguments are the same model.
  std::vector<Core::CCharString> ids;
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> it(source->GetObjects().GetIdentifiers());
  for (it->GoToFirst(); !it->IsAtEnd(); it->GoToNext())
    ids.emplace_back(it->GetValue());
  for (const Core::CCharString& id : ids)
    target->RemoveObject(id);
}

void RemoveJoinedModelObjects(ISkinModel* target, ISkinModel* source)
{
  if (target == nullptr || source == nullptr)
    return;
  // Removing a name blindly would take the target's own object of that name.
  std::vector<Core::CCharString> joined;
  ISkinDynamicObjectsDictionary& objects = source->GetObjects();
  ISkinDynamicObjectsDictionary& targetObjects = target->GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    // A shared name is not enough, the pointers must match too. If "Gain" is object A in the
    // source and B in the target, it stays; if it is A in both, it is listed for removal.
    if (targetObjects.FindObject(id) == objects.FindObject(id))
      joined.emplace_back(id);
  }
  // Removal waits until the comparisons are done, because it changes the dictionary they look in.
  for (const Core::CCharString& id : joined)
    target->RemoveObject(id);
}

} // namespace Tessel::SkinEngine
