#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/TConnectByRefCommand.h"
#include "datamodel/Controls/CParamViewerConfig.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/Core/TIConnect.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Controls::CParamViewerConfig;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;

namespace {

// A model holding one object of each kind: "p" (a parameter, with "p.info"),
// "c" a curve, "s" a surface, "t" a string, "a" an action and "n" a
// collection. The objects outlive the model.
struct SRefKinds
{
  // Declared first because the logged objects append to it in their destructors, and members are
  // destroyed in reverse order.
  std::string trail;
  CCaptureParam param;
  CLoggedCurve curve{"curve", trail};
  CLoggedSurface surface{"surface", trail};
  CLoggedString text{"string", trail};
  CAction action;
  CLoggedCollection collection{"collection", trail};
  CoreUtilities::CMemMessageLog log;
  // Declared last, so it is destroyed first, while its log and the objects registered with it
  // still exist.
  CSkinModel model{nullptr, nullptr, &log};

  SRefKinds()
  {
    // Brings a second entry, "p.info", which the tests look up although it is not added here.
    model.AddCaptureParam("p", &param, 3, 0);
    model.AddCurve("c", &curve, 1, 0);
    model.AddSurfaceProxy("s", &surface, 1, 0);
    model.AddString("t", &text, 1, 0);
    model.AddAction("a", &action, 0);
    model.AddCollection("n", &collection, 0);
  }
};

struct SLookupCase
{
  // The wording expected in the wrong-type error, so it must match what FindObjectById reports for
  // the interface.
  const char* kind;
  std::function<bool(ISkinDynamicObjectsDictionary&, const char*, bool)> find;
  const char* good;
  // An entry that exists but lacks the interface; a missing one would give the other error.
  const char* wrong;
};

// Hides the interface type behind a plain function so that rows of different kinds fit one table.
// Nothing is looked up until it is called, so the table needs no model.
template <typename X>
std::function<bool(ISkinDynamicObjectsDictionary&, const char*, bool)> Finder()
{
  return [](ISkinDynamicObjectsDictionary& dictionary, const char* id, bool report) {
    return FindObjectById<X>(dictionary, id, report) != nullptr;
  };
}

// Read only and writable interfaces share a good identifier, since one object answers to both. The
// info is an entry of its own, so "p.info" is a wrong identifier for a parameter.
const SLookupCase kLookupCases[] = {
  {"parameter info", Finder<IConstParamInfo>(), "p.info", "p"},
  {"parameter", Finder<IParamObject>(), "p", "c"},
  {"curve", Finder<ICurveObject>(), "c", "p"},
  {"surface", Finder<ISurfaceObject>(), "s", "c"},
  {"string", Finder<IStringObject>(), "t", "a"},
  {"collection", Finder<DataModel::ICollection>(), "n", "p"},
  {"read only parameter", Finder<IConstParamObject>(), "p", "p.info"},
  {"read only curve", Finder<IConstCurveObject>(), "c", "s"},
  {"read only surface", Finder<IConstSurfaceObject>(), "s", "t"},
  {"read only string", Finder<IConstStringObject>(), "t", "n"},
  {"read only collection", Finder<DataModel::IConstCollection>(), "n", "a"},
  {"action", Finder<IConstAction>(), "a", "t"},
};

// Five lookups per row must leave exactly two messages. In the curve row "c" is found silently,
// "nothing" gives the unknown-object error, "p" gives "E: p: Unknown curve identifier (wrong
// object type)." and the last two add none.
TEST(FindObjectByIdTest, EveryKindFindsItsOwnAndNamesTheTwoFailures)
{
  SRefKinds kinds;
  ISkinDynamicObjectsDictionary& objects = kinds.model.GetObjects();
  for (const SLookupCase& row : kLookupCases)
  {
    SCOPED_TRACE(row.kind);
    kinds.log.Clear();
    EXPECT_TRUE(row.find(objects, row.good, true));
    EXPECT_FALSE(row.find(objects, "nothing", true));
    EXPECT_FALSE(row.find(objects, row.wrong, true));
    // Without the report flag, failures are silent.
    EXPECT_FALSE(row.find(objects, "nothing", false));
    EXPECT_FALSE(row.find(objects, row.wrong, false));
    EXPECT_EQ(Messages(kinds.log),
              (std::vector<std::string>{"E: nothing: Unknown identifier (object does not exist).",
                                        std::string("E: ") + row.wrong + ": Unknown " + row.kind +
                                          " identifier (wrong object type)."}));
  }
}

TEST(FindObjectByIdTest, IdentifiersMatchExactlyAndADictionaryWithoutLogLogsNothing)
{
  SRefKinds kinds;
  // Identifiers are neither case-folded nor trimmed: "P" and "p " both miss "p", and each miss
  // logs one error.
  EXPECT_EQ(FindObjectById<IParamObject>(kinds.model.GetObjects(), "P", true), nullptr);
  EXPECT_EQ(FindObjectById<IParamObject>(kinds.model.GetObjects(), "p ", true), nullptr);
  EXPECT_EQ(Messages(kinds.log).size(), 2u);

  kinds.log.Clear();
  kinds.model.SetMessageLog(nullptr);
  // Tries both failures, an absent object and then the action "a", with the report flag set but no
  // log to write to.
  EXPECT_EQ(FindObjectById<IParamObject>(kinds.model.GetObjects(), "nothing", true), nullptr);
  EXPECT_EQ(FindObjectById<IParamObject>(kinds.model.GetObjects(), "a", true), nullptr);
  EXPECT_TRUE(kinds.log.GetMessages().empty());
}

// A connector that records what it was connected to.
template <typename X>
class TConnector : public Core::TIConnect<X>
{
public:
  void Connect(X& object) override
  {
    connected = &object;
    ++calls;
  }
  X* connected = nullptr;
  // Shows a repeated connection to the same object, which the pointer alone would hide.
  int calls = 0;
};

// The good and the wrong command share the knob, so a count of 1 means that the failed lookup did
// not reach Connect. Both errors come from the curve "c" and differ only in the kind asked for.
TEST(TConnectByRefCommandTest, ConnectsTheFoundObjectOrLeavesTheConnectorAlone)
{
  SRefKinds kinds;
  TConnector<IParamObject> knob;
  TConnector<IConstParamObject> meter;
  TConnectByRefCommand<Core::TIConnect<IParamObject>, IParamObject> good(&kinds.model.GetObjects(), &knob,
                                                                         &Core::TIConnect<IParamObject>::Connect, "p");
  TConnectByRefCommand<Core::TIConnect<IParamObject>, IParamObject> wrong(
    &kinds.model.GetObjects(), &knob, &Core::TIConnect<IParamObject>::Connect, "c");
  TConnectByRefCommand<Core::TIConnect<IConstParamObject>, IConstParamObject> wrongMeter(
    &kinds.model.GetObjects(), &meter, &Core::TIConnect<IConstParamObject>::Connect, "c");

  EXPECT_TRUE(good.Execute());
  EXPECT_EQ(knob.connected, static_cast<IParamObject*>(&kinds.param));
  EXPECT_FALSE(wrong.Execute());
  EXPECT_FALSE(wrongMeter.Execute());
  EXPECT_EQ(knob.calls, 1);
  EXPECT_EQ(meter.calls, 0);
  EXPECT_EQ(Messages(kinds.log),
            (std::vector<std::string>{"E: c: Unknown parameter identifier (wrong object type).",
                                      "E: c: Unknown read only parameter identifier (wrong object type)."}));
}

// The identifier comes from an attribute set that is overwritten and then destroyed before the
// command runs, so Execute can find "t" only through a copy made at construction.
TEST(TConnectByRefCommandTest, KeepsItsOwnCopyOfTheIdentifier)
{
  SRefKinds kinds;
  TConnector<IConstStringObject> viewer;
  std::unique_ptr<Core::TIReturnCommand<bool>> command;
  {
    auto attributes = std::make_unique<Containers::CNamedAttributes>();
    attributes->SetValue("string_id", "t");
    command = std::make_unique<TConnectByRefCommand<Core::TIConnect<IConstStringObject>, IConstStringObject>>(
      &kinds.model.GetObjects(), &viewer, &Core::TIConnect<IConstStringObject>::Connect,
      attributes->GetValue("string_id"));
    attributes->SetValue("string_id", "overwritten");
  }
  EXPECT_TRUE(command->Execute());
  EXPECT_EQ(viewer.connected, static_cast<IConstStringObject*>(&kinds.text));
}

// The builder's pair for one reference: the deferred connection, and the
// fallback that puts the connector back on the model's stand-in once the
// model has been cleared.
template <typename T, typename X>
std::unique_ptr<Core::ICommand> Fallback(T& target, void (T::*member)(X&), X& standIn)
{
  using CCommand = Core::TArgCommand<T, X&>;
  return std::make_unique<Core::TArgCommandWrapper<CCommand>>(CCommand(&target, member), standIn);
}

TEST(TConnectByRefCommandTest, FallbacksPutConnectorsBackOnTheStandInsOfTheirKind)
{
  auto kinds = std::make_unique<SRefKinds>();
  CSkinModel& model = kinds->model;
  TConnector<IParamObject> knob;
  TConnector<IConstCurveObject> graph;
  TConnector<IConstStringObject> label;
  TConnector<IConstAction> button;
  CCaptureParam other;
  // Starts on the info of an unrelated parameter, so the check after the connections shows that
  // SetParamInfo replaced it. That parameter is declared first and so outlives the config.
  CParamViewerConfig config(other.GetInfo());

  std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> connections;
  connections.emplace_back(new TConnectByRefCommand<Core::TIConnect<IParamObject>, IParamObject>(
    &model.GetObjects(), &knob, &Core::TIConnect<IParamObject>::Connect, "p"));
  connections.emplace_back(new TConnectByRefCommand<Core::TIConnect<IConstCurveObject>, IConstCurveObject>(
    &model.GetObjects(), &graph, &Core::TIConnect<IConstCurveObject>::Connect, "c"));
  connections.emplace_back(new TConnectByRefCommand<Core::TIConnect<IConstStringObject>, IConstStringObject>(
    &model.GetObjects(), &label, &Core::TIConnect<IConstStringObject>::Connect, "t"));
  connections.emplace_back(new TConnectByRefCommand<Core::TIConnect<IConstAction>, IConstAction>(
    &model.GetObjects(), &button, &Core::TIConnect<IConstAction>::Connect, "a"));
  connections.emplace_back(new TConnectByRefCommand<CParamViewerConfig, IConstParamInfo>(
    &model.GetObjects(), &config, &CParamViewerConfig::SetParamInfo, "p.info"));
  for (auto& connection : connections)
    EXPECT_TRUE(connection->Execute());
  EXPECT_EQ(&config.GetInfo(), &kinds->param.GetInfo());

  std::vector<std::unique_ptr<Core::ICommand>> fallbacks;
  // The template arguments are spelled out because deduction would conflict: the knob is a
  // TConnector, but the member pointer belongs to its base, TIConnect.
  fallbacks.push_back(Fallback<Core::TIConnect<IParamObject>, IParamObject>(
    knob, &Core::TIConnect<IParamObject>::Connect, model.GetNotFoundParam()));
  fallbacks.push_back(Fallback<Core::TIConnect<IConstCurveObject>, IConstCurveObject>(
    graph, &Core::TIConnect<IConstCurveObject>::Connect, model.GetNotFoundCurve()));
  fallbacks.push_back(Fallback<Core::TIConnect<IConstStringObject>, IConstStringObject>(
    label, &Core::TIConnect<IConstStringObject>::Connect, model.GetNotFoundString()));
  fallbacks.push_back(Fallback<Core::TIConnect<IConstAction>, IConstAction>(
    button, &Core::TIConnect<IConstAction>::Connect, model.GetNotFoundAction()));
  fallbacks.push_back(Fallback<CParamViewerConfig, IConstParamInfo>(config, &CParamViewerConfig::SetParamInfo,
                                                                    model.GetNotFoundParam().GetInfo()));

  // The skin is disconnected: the model cleared first, then each fallback
  // runs once and goes.
  model.DisconnectAll();
  model.DestroyObjects();
  for (auto& fallback : fallbacks)
    fallback->Execute();
  fallbacks.clear();
  EXPECT_EQ(knob.connected, &model.GetNotFoundParam());
  EXPECT_EQ(graph.connected, static_cast<IConstCurveObject*>(&model.GetNotFoundCurve()));
  EXPECT_EQ(label.connected, static_cast<IConstStringObject*>(&model.GetNotFoundString()));
  EXPECT_EQ(button.connected, &model.GetNotFoundAction());
  EXPECT_EQ(&config.GetInfo(), &model.GetNotFoundParam().GetInfo());
  EXPECT_STREQ(config.GetInfo().GetName(), "?");
}

} // namespace
