#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Objects/CAction.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/TIConnect.h"
#include "tests/Tessel/SkinEngine/PluginFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamViewerConfig;
using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;
using Testing::CHandlerRig;
using Testing::Messages;

// A connector that records what it was last connected to.
template <typename X>
class TConnector : public Core::TIConnect<X>
{
public:
  TConnector() = default;
  // Made as a parameter configuration is, from an info it does not need.
  explicit TConnector(IConstParamInfo&) {}
  // Counts the calls as well as keeping the address, so a test can tell a connector that was never
  // touched from one that was connected again to the same object.
  void Connect(X& object) override
  {
    connected = &object;
    ++calls;
  }
  // Null until the first Connect, which makes null the "untouched" value that ExpectBindings reads
  // from these connectors.
  X* connected = nullptr;
  int calls = 0;
};

// One object of each kind, registered as "p" (with "p.info"), "c", "s",
// "t" and "a"; they outlive the skin that refers to them.
struct SObjects
{
  // Comes before curve, surface and text because their initialisers use it, and members are built
  // in the order of declaration.
  std::string trail;
  DataModel::Objects::CCaptureParam param;
  // Not registered by AddTo. Its info only serves to construct connectors, so nothing a lookup
  // finds can be mistaken for a connector's starting state.
  DataModel::Objects::CCaptureParam other;
  Testing::CLoggedCurve curve{"curve", trail};
  Testing::CLoggedSurface surface{"surface", trail};
  Testing::CLoggedString text{"string", trail};
  DataModel::Objects::CAction action;

  // Hands the model the addresses of the members, so the struct must stay in place from here until
  // the skin has let go of them.
  void AddTo(CSkinModel& model)
  {
    model.AddCaptureParam("p", &param, 3, 0);
    model.AddCurve("c", &curve, 1, 0);
    model.AddSurfaceProxy("s", &surface, 1, 0);
    model.AddString("t", &text, 1, 0);
    model.AddAction("a", &action, 0);
  }
};

// One connect operation: the attribute it reads (a prefixed one stands
// beside its plain name, which holds a decoy), an identifier of another
// kind, and the word that names its kind.
template <typename C, typename X>
struct TRow
{
  const char* kind;
  const char* attribute;
  const char* decoyAttribute;  // null: none
  // Names an object that is registered, but of another type, so the lookup finds it and then
  // rejects it.
  const char* wrong;
  std::function<void(CSkinUIElementsHandler&, C&, const IConstNamedAttributes&)> connect;
  std::function<X*(SObjects&)> good;
  std::function<X*(CSkinModel&)> notFound;
  // Reads what a connector now refers to. It is a function because CParamViewerConfig has no
  // connected field and is read through GetInfo.
  std::function<X*(C&)> connected;
};

// Binds one connector to a proper identifier, one to an empty one, one to an object of the wrong
// kind, and leaves one without any. It checks them after the build and again after the
// disconnection, since a failed lookup alters its connector only in the second step.
template <typename C, typename X>
void ExpectBindings(const TRow<C, X>& row, const char* goodId)
{
  SCOPED_TRACE(row.attribute);
  SObjects objects;
  CHandlerRig rig;
  // The skin's disconnection below runs the fallbacks once and for all, so
  // the connectors may go before the skin (a configuration must: it follows
  // the stand-in's info).
  C good(objects.other.GetInfo()), empty(objects.other.GetInfo()), wrong(objects.other.GetInfo()),
    absent(objects.other.GetInfo());
  // All four connectors are made from the same info, so what one holds before any binding stands
  // for the others too. For a TConnector that is null.
  X* const before = row.connected(absent);
  objects.AddTo(rig.skin.GetModel());
  const auto bind = [&](C& connector, const char* id) {
    CNamedAttributes attributes;
    // No object is called "decoy", so an operation that read this attribute instead of its own
    // would leave the good connector unbound.
    if (row.decoyAttribute != nullptr)
      attributes.SetValue(row.decoyAttribute, "decoy");
    // A null id leaves the attribute out altogether, which is not the same as an empty one: the
    // empty identifier is looked up and reported, the missing one is not.
    if (id != nullptr)
      attributes.SetValue(row.attribute, id);
    row.connect(rig.handler, connector, attributes);
  };
  bind(good, goodId);
  bind(empty, "");
  bind(wrong, row.wrong);
  // Skipped when there is a decoy: in the "action" row, action_id="decoy" would step in for the
  // missing action and add a third error.
  if (row.decoyAttribute == nullptr)
    bind(absent, nullptr);

  // The build reports failure for the two bad identifiers, yet still connects the good one.
  EXPECT_FALSE(rig.handler.BuildWidgets());
  EXPECT_EQ(row.connected(good), row.good(objects));
  EXPECT_EQ(row.connected(empty), before);
  EXPECT_EQ(row.connected(wrong), before);
  EXPECT_EQ(row.connected(absent), before);
  std::vector<std::string> errors;
  for (const std::string& message : Messages(rig.log))
    if (message.rfind("E: ", 0) == 0)
      errors.push_back(message);
  // The errors come in the order of the bind calls. The empty identifier leaves nothing between
  // "E: " and the next colon; in the first row the wrong one gives "E: c: Unknown parameter
  // identifier (wrong object type)."
  EXPECT_EQ(errors, (std::vector<std::string>{"E: : Unknown identifier (object does not exist).",
                                              std::string("E: ") + row.wrong + ": Unknown " + row.kind +
                                                " identifier (wrong object type)."}));

  // The disconnected skin leaves every bound connector on the stand-in,
  // and the one without an identifier as it was.
  rig.skin.DisconnectAll();
  X* const standIn = row.notFound(rig.skin.GetModel());
  EXPECT_EQ(row.connected(good), standIn);
  EXPECT_EQ(row.connected(empty), standIn);
  EXPECT_EQ(row.connected(wrong), standIn);
  EXPECT_EQ(row.connected(absent), before);
}

// Fills the last column of the rows whose connector is a TConnector.
template <typename X>
X* Connected(TConnector<X>& connector)
{
  return connector.connected;
}

using H = CSkinUIElementsHandler;
using A = const IConstNamedAttributes&;

// A prefix is put before the plain attribute name, so "x_" makes ConnectParam read x_param_id and
// ignore param_id. Rows without a decoy pass no prefix, or a null one, and read the plain name.
TEST(CSkinUIModelBindingsTest, EachConnectOperationBindsItsKindAndReportsBothLookupFailures)
{
  ExpectBindings<TConnector<IParamObject>, IParamObject>(
    {"parameter", "x_param_id", "param_id", "c",
     [](H& h, TConnector<IParamObject>& c, A a) { h.ConnectParam(c, a, "x_"); },
     [](SObjects& o) { return static_cast<IParamObject*>(&o.param); },
     [](CSkinModel& m) { return &m.GetNotFoundParam(); }, Connected<IParamObject>},
    "p");
  ExpectBindings<TConnector<IConstParamObject>, IConstParamObject>(
    {"read only parameter", "param_id", nullptr, "p.info",
     [](H& h, TConnector<IConstParamObject>& c, A a) { h.ConnectConstParam(c, a); },
     [](SObjects& o) { return static_cast<IConstParamObject*>(&o.param); },
     [](CSkinModel& m) { return static_cast<IConstParamObject*>(&m.GetNotFoundParam()); },
     Connected<IConstParamObject>},
    "p");
  // Mirrors the row above: "p.info" is now the right identifier and "p", the parameter itself, the
  // wrong one. An info is not found through its parameter's name, nor a parameter through its
  // info's.
  ExpectBindings<CParamViewerConfig, IConstParamInfo>(
    {"parameter info", "y_param_info_id", "param_info_id", "p",
     [](H& h, CParamViewerConfig& c, A a) { h.ConnectParamInfo(c, a, "y_"); },
     [](SObjects& o) { return &o.param.GetInfo(); }, [](CSkinModel& m) { return &m.GetNotFoundParam().GetInfo(); },
     [](CParamViewerConfig& c) { return &c.GetInfo(); }},
    "p.info");
  ExpectBindings<TConnector<IConstCurveObject>, IConstCurveObject>(
    {"read only curve", "x_curve_id", "curve_id", "s",
     [](H& h, TConnector<IConstCurveObject>& c, A a) { h.ConnectConstCurve(c, a, "x_"); },
     [](SObjects& o) { return static_cast<IConstCurveObject*>(&o.curve); },
     [](CSkinModel& m) { return static_cast<IConstCurveObject*>(&m.GetNotFoundCurve()); },
     Connected<IConstCurveObject>},
    "c");
  ExpectBindings<TConnector<IConstSurfaceObject>, IConstSurfaceObject>(
    {"read only surface", "surface_id", nullptr, "c",
     [](H& h, TConnector<IConstSurfaceObject>& c, A a) { h.ConnectConstSurface(c, a); },
     [](SObjects& o) { return static_cast<IConstSurfaceObject*>(&o.surface); },
     [](CSkinModel& m) { return static_cast<IConstSurfaceObject*>(&m.GetNotFoundSurface()); },
     Connected<IConstSurfaceObject>},
    "s");
  ExpectBindings<TConnector<IStringObject>, IStringObject>(
    {"string", "z_string_id", "string_id", "a",
     [](H& h, TConnector<IStringObject>& c, A a) { h.ConnectString(c, a, "z_"); },
     [](SObjects& o) { return static_cast<IStringObject*>(&o.text); },
     [](CSkinModel& m) { return &m.GetNotFoundString(); }, Connected<IStringObject>},
    "t");
  ExpectBindings<TConnector<IConstStringObject>, IConstStringObject>(
    {"read only string", "string_id", nullptr, "p",
     [](H& h, TConnector<IConstStringObject>& c, A a) { h.ConnectConstString(c, a, nullptr); },
     [](SObjects& o) { return static_cast<IConstStringObject*>(&o.text); },
     [](CSkinModel& m) { return static_cast<IConstStringObject*>(&m.GetNotFoundString()); },
     Connected<IConstStringObject>},
    "t");
  // "action" wins over "action_id", which serves when "action" is absent.
  const auto connectAction = [](H& h, TConnector<IConstAction>& c, A a) { h.ConnectAction(c, a); };
  const auto action = [](SObjects& o) { return static_cast<IConstAction*>(&o.action); };
  const auto notFoundAction = [](CSkinModel& m) { return &m.GetNotFoundAction(); };
  ExpectBindings<TConnector<IConstAction>, IConstAction>(
    {"action", "action", "action_id", "t", connectAction, action, notFoundAction, Connected<IConstAction>}, "a");
  // Without a decoy the absent case runs as well: neither attribute is set, and nothing may be
  // looked up or reported.
  ExpectBindings<TConnector<IConstAction>, IConstAction>(
    {"action", "action_id", nullptr, "t", connectAction, action, notFoundAction, Connected<IConstAction>}, "a");
}

// A knob element as the widget families will have: each binds a connector
// of its own with ConnectParam. The connectors are kept by the caller, so
// that they outlive the skin's disconnection.
class CKnobElements
{
public:
  using Knobs = std::vector<std::unique_ptr<TConnector<IParamObject>>>;

  // The parser is given this, so the object must not move or go away while the rig may still meet
  // a KNOB.
  CKnobElements(CHandlerRig& rig, Knobs& knobs) : m_handler(rig.handler), m_knobs(knobs)
  {
    BindElementOpenHandler(rig.parser, "KNOB", this, &CKnobElements::OpenKnob);
  }

private:
  bool OpenKnob(const IConstNamedAttributes& attributes)
  {
    // Each connector is allocated on its own because the handler refers to it until the build and
    // beyond, while the vector may move its elements as it grows.
    m_knobs.push_back(std::make_unique<TConnector<IParamObject>>());
    m_handler.ConnectParam(*m_knobs.back(), attributes, nullptr);
    return true;
  }

  CSkinUIElementsHandler& m_handler;
  Knobs& m_knobs;
};

// When a KNOB opens, "gain" does not exist yet, so a lookup made at that moment would fail. The
// test passes only if the lookups wait for BuildWidgets.
TEST(CSkinUIModelBindingsTest, ASkinsBindingsWaitForTheModelObjectsDeclaredAfterThem)
{
  // Declared before the rig and so destroyed after it, which keeps the connectors alive while the
  // skin disconnects.
  CKnobElements::Knobs knobs;
  CHandlerRig rig;
  CKnobElements elements(rig, knobs);
  // Marks the name as referenced by hand, as the pre-parse handlers would do on reading param_id.
  rig.skin.GetModel().GetExposure().DeclareReference("gain");

  // Two knobs on one parameter declared after them; one without an identifier.
  EXPECT_TRUE(rig.Parse(R"(<SKIN><KNOB param_id="gain"/><KNOB param_id="gain"/><KNOB/>
                             <PARAM id="gain" min="0" max="1"/></SKIN>)"));
  EXPECT_TRUE(rig.handler.BuildWidgets());

  IParamObject* gain = FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), "gain", true);
  // Stops here on null, since a null gain would equal the connected field of a knob that was never
  // bound.
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(knobs[0]->connected, gain);
  EXPECT_EQ(knobs[1]->connected, gain);
  EXPECT_EQ(knobs[2]->calls, 0);
  // rfind with position 0 matches only at the start, so a result of 0 means that the message is an
  // error.
  for (const std::string& message : Messages(rig.log))
    EXPECT_NE(message.rfind("E: ", 0), 0u) << message;
}

// The identifier names a read-write parameter, while the connector asks for the read-only
// interface; the binding has to accept the one as the other.
TEST(CSkinUIModelBindingsTest, ReadOnlyBindingsTakeThePluginsReadWriteParameters)
{
  Testing::SPlugin plugin;
  IConstParamInfo& info = plugin.inputs[0]->GetParamInfo();
  // Made before the rig so that it outlives the skin's disconnection. The info only selects the
  // constructor, which ignores it.
  TConnector<IConstParamObject> meter(info);
  CHandlerRig rig;
  PublishPluginModelToSkin(&plugin.connections, &rig.skin.GetModel(), nullptr, nullptr, nullptr, nullptr, nullptr);
  CNamedAttributes attributes;
  attributes.SetValue("param_id", "dsp.input1");

  rig.handler.ConnectConstParam(meter, attributes);
  EXPECT_TRUE(rig.handler.BuildWidgets());

  IParamObject* readWrite = FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), "dsp.input1", true);
  ASSERT_NE(readWrite, nullptr);
  // Compared through the read-only base, the type in which the connector holds the object.
  EXPECT_EQ(meter.connected, static_cast<IConstParamObject*>(readWrite));
}

} // namespace
} // namespace Tessel::SkinEngine
