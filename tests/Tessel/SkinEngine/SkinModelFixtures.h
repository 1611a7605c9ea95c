#pragma once

// Fixtures of the skin model tests: model objects that can stand for every
// kind an Add operation takes (plain object, wrapper, thread proxy, timer
// proxy) and write what happens to them into a shared log, a collection, and
// helpers that list what a dictionary holds.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "datamodel/ICollection.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/TICaptureObjectProxy.h"
#include "datamodel/TICaptureObjectTimerProxy.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TIArgReturnCommand.h"
#include "foundation/Runtime/InterfaceGUIDs.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::SkinEngine::Testing {

// A data-model object (Base) that also answers as its kind's proxies and
// wrappers (Faces). Disconnects, catch-ups and its destruction go to the log
// as "disconnect name ", "update name " and "~name ".
template <typename Base, typename... Faces>
class TLoggedObject : public Base, public virtual Faces...
{
public:
  TLoggedObject(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
  ~TLoggedObject() override { m_log += "~" + m_name + " "; }

  void Disconnect() override { m_log += "disconnect " + m_name + " "; }
  void UpdateValue() override { m_log += "update " + m_name + " "; }

private:
  std::string m_name;
  std::string& m_log;
};

// The refresh time of the timer proxy forms, a face of their logged objects.
class CLoggedRefreshTime : public virtual Core::IRefreshTime
{
public:
  void SetRefreshTime(int milliseconds) override { m_refreshTime = milliseconds; }
  int GetRefreshTime() const override { return m_refreshTime; }

private:
  int m_refreshTime = 50;
};

using CLoggedParam =
  TLoggedObject<DataModel::Objects::CCaptureParam, IParamTimerProxy, IParamWrapper, CLoggedRefreshTime>;
using CLoggedCurve = TLoggedObject<DataModel::Objects::CCaptureCurve, ICurveProxy, IConstCurveTimerProxy,
                                   IConstCurveWrapper, CLoggedRefreshTime>;
using CLoggedSurface = TLoggedObject<DataModel::Objects::CCaptureSurface, ISurfaceProxy, IConstSurfaceWrapper>;
using CLoggedString = TLoggedObject<DataModel::Objects::CCaptureString, IStringProxy, IStringWrapper>;

// A collection of plain items: the count is all it has.
class CLoggedCollection : public virtual DataModel::ICollection
{
public:
  CLoggedCollection(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
  ~CLoggedCollection() override { m_log += "~" + m_name + " "; }

  int GetCount() const override { return m_count; }
  // Negative counts are the caller's business: stored as given.
  void SetCount(int count) override
  {
    if (count == m_count)
      return;
    m_countChanging.Notify(count);
    m_count = count;
    m_log += m_name + "=" + std::to_string(count) + " ";
    if (onCountChanged)
      onCountChanged(count);
    m_countChanged.Notify();
  }
  Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_countChanging; }
  Core::IEventProvider& GetCountChangedEvent() override { return m_countChanged; }
  void Disconnect() override { m_log += "disconnect " + m_name + " "; }

  // Runs after the count has changed, before the count-changed event.
  std::function<void(int)> onCountChanged;

private:
  std::string m_name;
  std::string& m_log;
  int m_count = 0;
  Core::TArgEventProvider<int> m_countChanging;
  Core::CEventProvider m_countChanged;
};

// A link: logs its disconnection and its pauses as "pause name " and
// "resume name ".
class CLoggedLink : public virtual DataModel::IDisconnectAndPause
{
public:
  CLoggedLink(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
  ~CLoggedLink() override { m_log += "~" + m_name + " "; }
  void Disconnect() override { m_log += "disconnect " + m_name + " "; }
  void SetPaused(bool paused) override { m_log += (paused ? "pause " : "resume ") + m_name + " "; }

private:
  std::string m_name;
  std::string& m_log;
};

using CCall = Tessel::Testing::CFunctionCommand;

// The identifiers a dictionary holds, sorted.
inline std::set<std::string> Identifiers(const Runtime::IDynamicObjectsDictionary& dictionary)
{
  std::set<std::string> names;
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> it(dictionary.GetIdentifiers());
  for (it->GoToFirst(); !it->IsAtEnd(); it->GoToNext())
    names.insert(it->GetValue());
  return names;
}

// The interfaces an entry offers, by short name, in a fixed order.
inline std::string Interfaces(const Runtime::IDynamicObjectsDictionary& dictionary, const char* id)
{
  namespace Ids = Runtime::InterfaceGUIDs;
  static const std::pair<const char*, const char*> kAll[] = {
    {"changes", Ids::kIValueChangedEventProvider},
    {"const-param", Ids::kIConstCaptureParam},
    {"param", Ids::kICaptureParam},
    {"const-curve", Ids::kIConstCaptureCurve},
    {"curve", Ids::kICaptureCurve},
    {"const-surface", Ids::kIConstCaptureSurface},
    {"surface", Ids::kICaptureSurface},
    {"const-string", Ids::kIConstCaptureString},
    {"string", Ids::kICaptureString},
    {"refresh", Ids::kIRefreshTime},
    {"action", Ids::kIConstAction},
    {"info", Ids::kIConstParamInfo},
    {"const-collection", Ids::kIConstCollection},
    {"collection", Ids::kICollection},
  };
  const Runtime::IDynamicObject* object = dictionary.FindObject(id);
  if (object == nullptr)
    return "absent";
  std::string names;
  for (const auto& [name, guid] : kAll)
    if (object->GetInterface(guid) != nullptr)
      names += names.empty() ? name : std::string(" ") + name;
  return names;
}

// The pre-parse handler of a test element, "KNOB" say, that declares its
// "param_id" as the elements referring to a parameter do.
class CParamIdDeclarer : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
{
public:
  explicit CParamIdDeclarer(CSkinModelFactory& factory) : m_factory(factory) {}
  bool Execute(const Containers::IConstNamedAttributes& attributes) override
  {
    m_factory.DeclareIdAttribute(attributes, "param_id");
    return true;
  }

private:
  CSkinModelFactory& m_factory;
};

// Runs the factory's pre-parse handlers, with "KNOB" declaring its
// "param_id", over the model file at path.
inline bool PreParseWithKnobs(CSkinParser& parser, CSkinModelFactory& factory, const std::string& path)
{
  parser.ResetElementHandlers();
  parser.SetRootElementName("MODEL");
  factory.RegisterPreParseHandlers();
  parser.RegisterElementHandler("KNOB", new CParamIdDeclarer(factory));
  return parser.Parse(path.c_str());
}

struct SReferenceCase
{
  const char* name;
  bool referenced;
};

inline void ExpectReferences(ISkinModelExposure& exposure, std::initializer_list<SReferenceCase> cases)
{
  for (const SReferenceCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(exposure.IsReferenced(row.name), row.referenced);
  }
}

} // namespace Tessel::SkinEngine::Testing
