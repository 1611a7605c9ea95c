#include "Tessel/SkinEngine/CSkinModelState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "datamodel/ICollection.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/IProxyValueUpdate.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TStdContainerDeSerializer.h"
#include "foundation/Serialization/TStdContainerSerializer.h"

namespace Tessel::SkinEngine {

namespace {

using Serialization::TStdContainerDeSerializer;
using Serialization::TStdContainerSerializer;

// What follows an identifier in the name of a collection count element.
constexpr char kCountSuffix[] = ".count";
constexpr int kCountSuffixLength = sizeof(kCountSuffix) - 1;

// How many times, per count element, setting the counts may start again
// before the state is taken not to settle (two elements giving one
// collection different counts would restart for ever). A consistent state
// restarts once per element and per collection level above it.
constexpr int kCountPassesPerElement = 8;

template <class TList>
bool WriteList(Serialization::IWriteDataStream& stream, const char* key, const TList& list, const char* item)
{
  return stream.WriteObject(key, TStdContainerSerializer<TList>(&list, item));
}

template <class TList>
bool ReadList(const Serialization::IReadDataStream& stream, const char* key, TList& list, const char* item)
{
  TStdContainerDeSerializer<TList> reader(&list, item);
  return stream.ReadObject(key, reader);
}

// A string's text as stored and applied: a getter's null (a read-only
// wrapper's target may give one) is the empty text, which every data object
// can hold.
const char* TextOf(const char* text)
{
  return text != nullptr ? text : "";
}

// The identifiers of the dictionary, in its order.
std::vector<std::string> IdentifiersOf(const Runtime::IDynamicObjectsDictionary& dictionary)
{
  std::vector<std::string> identifiers;
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> it(dictionary.GetIdentifiers());
  for (it->GoToFirst(); !it->IsAtEnd(); it->GoToNext())
    identifiers.emplace_back(it->GetValue());
  return identifiers;
}

} // namespace

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool written = stream.WriteInt("version", kVersion);
  written = WriteList(stream, "paramStates", m_params, "param") && written;
  written = WriteList(stream, "curveStates", m_curves, "curve") && written;
  written = WriteList(stream, "surfaceStates", m_surfaces, "surface") && written;
  written = WriteList(stream, "stringStates", m_strings, "string") && written;
  written = WriteList(stream, "collectionCountStates", m_collectionCounts, "collection") && written;
  return written;
}

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream)
{
  Clear();
  int version = 0; // none stored: the first format, without counts
  stream.ReadInt("version", version);
  bool read = ReadList(stream, "paramStates", m_params, "param");
  read = ReadList(stream, "curveStates", m_curves, "curve") && read;
  read = ReadList(stream, "surfaceStates", m_surfaces, "surface") && read;
  read = ReadList(stream, "stringStates", m_strings, "string") && read;
  if (version >= 2)
    read = ReadList(stream, "collectionCountStates", m_collectionCounts, "collection") && read;
  return read;
}

void CSkinModel::CState::Clear()
{
  m_params.clear();
  m_curves.clear();
  m_surfaces.clear();
  m_strings.clear();
  m_collectionCounts.clear();
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
  CState state;
  GetState(state);
  return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
  CState state;
  if (!stream.ReadObject("state", state))
    return false;
  SetState(state);
  return true;
}

void CSkinModel::GetState(CState& state) const
{
  state.Clear();
  const std::vector<std::string> identifiers = IdentifiersOf(m_persistentObjects);
  for (const std::string& id : identifiers)
  {
    const auto* collection = FindInterface<DataModel::ICollection>(m_persistentObjects.FindObject(id.c_str()));
    if (collection != nullptr)
      state.GetCollectionCounts().emplace_back((id + kCountSuffix).c_str(), collection->GetCount());
  }
  for (const std::string& id : identifiers)
  {
    const Runtime::IDynamicObject* object = m_persistentObjects.FindObject(id.c_str());
    if (const auto* param = FindInterface<IParamObject>(object))
      state.GetParams().emplace_back(id.c_str(), param->GetValue());
    else if (const auto* curve = FindInterface<ICurveObject>(object))
      state.GetCurves().emplace_back(id.c_str(), curve->GetValue().Clone());
    else if (const auto* surface = FindInterface<ISurfaceObject>(object))
      state.GetSurfaces().emplace_back(id.c_str(), surface->GetValue().Clone());
    else if (const auto* text = FindInterface<IConstStringObject>(object))
      state.GetStrings().emplace_back(id.c_str(), TextOf(text->GetValue()));
  }
}

void CSkinModel::SetState(const CState& state)
{
  SetEnabled(false);
  for (std::size_t i = 0; i < m_disconnectAndPause.size(); ++i)
    m_disconnectAndPause[i]->SetPaused(true);
  for (std::size_t i = 0; i < m_proxies.size(); ++i)
    m_proxies[i]->UpdateValue();

  ApplyCollectionCounts(state);

  // Every persistent object the state leaves out goes back to its default;
  // the identifiers are taken now that the counts have made the items.
  std::unordered_set<std::string> named;
  for (const auto& param : state.GetParams())
    named.insert(param.GetName());
  for (const auto& curve : state.GetCurves())
    named.insert(curve.GetName());
  for (const auto& surface : state.GetSurfaces())
    named.insert(surface.GetName());
  for (const auto& text : state.GetStrings())
    named.insert(text.GetName());
  for (const auto& count : state.GetCollectionCounts())
    named.insert(count.GetName());
  for (const std::string& id : IdentifiersOf(m_persistentObjects))
  {
    if (named.count(id) != 0)
      continue;
    Runtime::IDynamicObject* object = m_persistentObjects.FindObject(id.c_str());
    if (auto* param = FindInterface<IParamObject>(object))
      param->SetValue(param->GetInfo().GetDefault());
    else if (auto* curve = FindInterface<ICurveObject>(object))
      curve->SetValue(curve->GetInfo().GetDefaultFunction());
    else if (auto* text = FindInterface<IStringObject>(object))
      text->SetValue(text->GetInfo().GetDefault());
  }

  for (const auto& param : state.GetParams())
    if (auto* target = FindInterface<IParamObject>(m_persistentObjects.FindObject(param.GetName())))
      target->SetValue(param.GetValue());
  for (const auto& curve : state.GetCurves())
    if (auto* target = FindInterface<ICurveObject>(m_persistentObjects.FindObject(curve.GetName())))
      if (curve.GetObject() != nullptr)
        target->SetValue(*curve.GetObject());
  for (const auto& surface : state.GetSurfaces())
    if (auto* target = FindInterface<ISurfaceObject>(m_persistentObjects.FindObject(surface.GetName())))
      if (surface.GetObject() != nullptr)
        target->SetValue(*surface.GetObject());
  for (const auto& text : state.GetStrings())
    if (auto* target = FindInterface<IStringObject>(m_persistentObjects.FindObject(text.GetName())))
      target->SetValue(TextOf(text.GetValue()));

  for (std::size_t i = 0; i < m_disconnectAndPause.size(); ++i)
    m_disconnectAndPause[i]->SetPaused(false);
  SetEnabled(true);
}

void CSkinModel::ApplyCollectionCounts(const CState& state)
{
  const auto& counts = state.GetCollectionCounts();
  const int maxPasses = kCountPassesPerElement * (static_cast<int>(counts.size()) + 1);
  for (int pass = 0; pass < maxPasses; ++pass)
  {
    // A change may create or remove collections nested in the items: the
    // scan starts again from the first element after each one.
    bool changed = false;
    for (const auto& count : counts)
    {
      const std::string name = count.GetName();
      const std::string id = name.size() > kCountSuffixLength ? name.substr(0, name.size() - kCountSuffixLength) : "";
      auto* collection = FindInterface<DataModel::ICollection>(m_persistentObjects.FindObject(id.c_str()));
      const int value = std::max(count.GetValue(), 0);
      if (collection != nullptr && collection->GetCount() != value)
      {
        const int before = collection->GetCount();
        collection->SetCount(value);
        // A count the collection cannot take (beyond its limits or the
        // model's budget) is as settled as it will be.
        if (collection->GetCount() == before)
          continue;
        changed = true;
        break;
      }
    }
    if (!changed)
      return;
  }
  if (CoreUtilities::CMemMessageLog* log = m_objects.GetMessageLog())
    log->Log(CoreUtilities::CMemMessageLog::kWarning,
             "The collection counts of the model state do not settle; the last ones set are kept.", 0);
}

} // namespace Tessel::SkinEngine
