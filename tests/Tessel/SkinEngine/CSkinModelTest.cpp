/*
 * Pins down how CSkinModel registers objects and lets go of them: which identifiers and interfaces
 * an Add call creates, who owns the object, and what is disconnected or deleted in which order. It
 * also covers persistence, exposure, the enabled switch, the fallback objects and the keyword
 * readers. The fixture objects write events such as "disconnect a" or "~a" into a shared string,
 * so comparing that string checks the order along with the events themselves. The broadest test is
 * a table that runs the Add operations once per flag bit, each time on a fresh model.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::IConstParamInfo;

namespace {

using Names = std::set<std::string>;

// One object of each kind, logging into one log; built before the model
// that borrows them, so that they outlive it.
struct SObjects
{
  // First member, so it is destroyed last: the logged objects below write into it even while they
  // are being deleted.
  std::string log;
  CLoggedParam param{"param", log};
  CLoggedCurve curve{"curve", log};
  CLoggedSurface surface{"surface", log};
  CLoggedString text{"string", log};
  CAction action;
  CLoggedCollection collection{"collection", log};
};

// Sorts the Add operations by the extra identifiers that their flags create, so that Registered
// can answer for a whole group at once.
enum EGroup
{
  kParam,
  kCurve,
  kSurface,
  kString,
  kFixedFlags, // actions and collections: the flags are always 7
};

struct SAddCase
{
  const char* name;
  EGroup group;
  // Gives the Add operations one signature. Those without a flags parameter simply ignore the
  // argument.
  std::function<bool(CSkinModel&, int flags, int ownership, SObjects&)> add;
  // The interfaces expected on "x" itself, in the order in which Interfaces lists them.
  const char* interfaces;
  // Whether DisconnectAll has to reach the object.
  bool disconnected;
};

// The identifiers that one flag bit registers for "x".
Names Registered(EGroup group, int flag)
{
  // For a surface, flag 2 gives x.x_info, x.y_info and x.z_info. The flags 4, 8 and 0x10 mean
  // something to parameters only and give an empty set for the other groups.
  switch (flag)
  {
  case 1: return {"x"};
  case 2:
    switch (group)
    {
    case kParam: return {"x.info"};
    case kCurve: return {"x.x_info", "x.y_info"};
    case kSurface: return {"x.x_info", "x.y_info", "x.z_info"};
    // Strings accept this flag without registering an info object for it.
    default: return {};
    }
  case 4: return group == kParam ? Names{"x.default"} : Names{};
  case 8: return group == kParam ? Names{"x.min"} : Names{};
  // Stands for 0x10, the one remaining flag that the table test passes in.
  default: return group == kParam ? Names{"x.max"} : Names{};
  }
}

// Empties the log while returning it, so the next check sees only what was logged since this one.
std::string Take(std::string& log)
{
  std::string taken;
  taken.swap(log);
  return taken;
}

// The writable "param" interface is what separates the two. An object added read-only must not
// offer it, even if its class could.
const char* const kParamFaces = "changes const-param param";
const char* const kConstParamFaces = "changes const-param";

} // namespace

TEST(CSkinModel, EachAddOperationRegistersWhatEachFlagAsksFor)
{
  // Timer proxies differ from plain proxies by the extra "refresh" interface. Disconnection is
  // expected for the operations with Disconnectable in their name and for both collection
  // operations, but not for the others.
  const std::vector<SAddCase> cases = {
    {"AddCaptureParam", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddCaptureParam("x", &s.param, f, o); },
     kParamFaces, false},
    {"AddDisconnectableParam", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableParam("x", &s.param, f, o); },
     kParamFaces, true},
    {"AddParamProxy", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddParamProxy("x", &s.param, f, o); },
     kParamFaces, false},
    {"AddParamTimerProxy", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddParamTimerProxy("x", &s.param, f, o); },
     "changes const-param param refresh", false},
    {"AddConstParam", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstParam("x", &s.param, f, o); },
     kConstParamFaces, false},
    {"AddDisconnectableConstParam", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableConstParam("x", &s.param, f, o); },
     kConstParamFaces, true},
    {"AddConstParamProxy", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstParamProxy("x", &s.param, f, o); },
     kConstParamFaces, false},
    {"AddConstParamTimerProxy", kParam,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstParamTimerProxy("x", &s.param, f, o); },
     "changes const-param refresh", false},
    {"AddCurve", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddCurve("x", &s.curve, f, o); },
     "changes const-curve curve", false},
    {"AddCurveProxy", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddCurveProxy("x", &s.curve, f, o); },
     "changes const-curve curve", false},
    {"AddConstCurve", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstCurve("x", &s.curve, f, o); },
     "changes const-curve", false},
    {"AddDisconnectableConstCurve", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableConstCurve("x", &s.curve, f, o); },
     "changes const-curve", true},
    {"AddConstCurveProxy", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstCurveProxy("x", &s.curve, f, o); },
     "changes const-curve", false},
    {"AddConstCurveTimerProxy", kCurve,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstCurveTimerProxy("x", &s.curve, f, o); },
     "changes const-curve refresh", false},
    {"AddString", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddString("x", &s.text, f, o); },
     "changes const-string string", false},
    {"AddDisconnectableString", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableString("x", &s.text, f, o); },
     "changes const-string string", true},
    {"AddStringProxy", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddStringProxy("x", &s.text, f, o); },
     "changes const-string string", false},
    {"AddConstString", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstString("x", &s.text, f, o); },
     "changes const-string", false},
    {"AddDisconnectableConstString", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableConstString("x", &s.text, f, o); },
     "changes const-string", true},
    {"AddConstStringProxy", kString,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstStringProxy("x", &s.text, f, o); },
     "changes const-string", false},
    {"AddSurfaceProxy", kSurface,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddSurfaceProxy("x", &s.surface, f, o); },
     "changes const-surface surface", false},
    {"AddConstSurface", kSurface,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstSurface("x", &s.surface, f, o); },
     "changes const-surface", false},
    {"AddDisconnectableConstSurface", kSurface,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddDisconnectableConstSurface("x", &s.surface, f, o); },
     "changes const-surface", true},
    {"AddConstSurfaceProxy", kSurface,
     [](CSkinModel& m, int f, int o, SObjects& s) { return m.AddConstSurfaceProxy("x", &s.surface, f, o); },
     "changes const-surface", false},
    {"AddAction", kFixedFlags,
     [](CSkinModel& m, int, int o, SObjects& s) { return m.AddAction("x", &s.action, o); },
     "action", false},
    {"AddConstCollection", kFixedFlags,
     [](CSkinModel& m, int, int o, SObjects& s) { return m.AddConstCollection("x", &s.collection, o); },
     "const-collection", true},
    {"AddCollection", kFixedFlags,
     [](CSkinModel& m, int, int o, SObjects& s) { return m.AddCollection("x", &s.collection, o); },
     "const-collection collection", true},
  };
  for (const SAddCase& c : cases)
  {
    for (const int flag : {1, 2, 4, 8, 0x10})
    {
      // These operations take no flags, so further passes would only repeat the first.
      if (c.group == kFixedFlags && flag != 1)
        continue;
      SCOPED_TRACE(std::string(c.name) + " with the flag " + std::to_string(flag));
      // New objects and a new model for each pass, as "x" has to be free and the log empty.
      SObjects objects;
      CSkinModel model(nullptr, nullptr, nullptr);
      // Succeeds even when the flag registers nothing for the kind, such as 4 on a string.
      EXPECT_TRUE(c.add(model, flag, 0, objects));
      EXPECT_EQ(Identifiers(model.GetObjects()), Registered(c.group, flag));
      if (flag == 1)
      {
        EXPECT_EQ(Interfaces(model.GetObjects(), "x"), c.interfaces);
      }
      if (flag == 2)
      {
        for (const std::string& info : Registered(c.group, flag))
          EXPECT_EQ(Interfaces(model.GetObjects(), info.c_str()), "info") << info;
      }
      // Whether an object is disconnected does not depend on which flag was set: a disconnectable
      // string added with flag 4 has no identifier at all, yet it must still be reached here.
      model.DisconnectAll();
      EXPECT_EQ(objects.log.find("disconnect") != std::string::npos, c.disconnected) << objects.log;
    }
  }
}

TEST(CSkinModel, InfoObjectsAreTheObjectsOwnInfos)
{
  SObjects objects;
  CSkinModel model(nullptr, nullptr, nullptr);
  // The flags 3 are 1 + 2: the object itself and its info.
  ASSERT_TRUE(model.AddConstParam("p", &objects.param, 3, 0));
  ASSERT_TRUE(model.AddConstSurface("s", &objects.surface, 3, 0));
  // Compares addresses, so a copy of the info with equal contents would fail. The registered info
  // has to be the live one.
  EXPECT_EQ(FindInterface<IConstParamInfo>(model.GetObjects().FindObject("p.info")), &objects.param.GetInfo());
  EXPECT_EQ(FindInterface<IConstParamInfo>(model.GetObjects().FindObject("s.z_info")),
            &objects.surface.GetInfo().GetZInfo());
  // The object's class is writable, but the lookup must go by how it was added.
  EXPECT_EQ(FindInterface<IParamObject>(model.GetObjects().FindObject("p")), nullptr) << "added read-only";
  // The cast picks the address of that interface within the object, which is what the lookup
  // returns.
  EXPECT_EQ(FindInterface<IConstParamObject>(model.GetObjects().FindObject("p")),
            static_cast<IConstParamObject*>(&objects.param));
}

TEST(CSkinModel, DuplicateIdentifierFailsAndIsLoggedButTheObjectIsStillOwned)
{
  std::string log;
  CoreUtilities::CMemMessageLog messages;
  // Plain new without a delete, because ownership 1 hands both objects to the model, including the
  // one it refuses.
  auto* first = new CLoggedParam("first", log);
  auto* second = new CLoggedParam("second", log);
  {
    CSkinModel model(nullptr, nullptr, &messages);
    // 0x1f sets all five flags, 1 + 2 + 4 + 8 + 16, which gives the object, its info and the
    // derived default, min and max.
    EXPECT_TRUE(model.AddConstParam("gain", first, 0x1f, 1));
    EXPECT_FALSE(model.AddConstParam("gain", second, 0x1f, 1));
    EXPECT_EQ(FindInterface<IConstParamObject>(model.GetObjects().FindObject("gain")),
              static_cast<IConstParamObject*>(first));
    // The five flags of the refused call produce one error and not five, since it stops at the
    // identifier of the object itself.
    ASSERT_EQ(messages.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError), 1);
    EXPECT_STREQ(messages.GetMessages()[0].text,
                 "'gain' : this object identifier already exists, use another identifier.");
    EXPECT_EQ(Identifiers(model.GetObjects()), (Names{"gain", "gain.info", "gain.default", "gain.min", "gain.max"}))
      << "nothing derived from the refused object";
    // The refused object is not deleted on the spot but waits for the end of the model, as the
    // check after this block shows.
    EXPECT_EQ(log, "");
  }
  EXPECT_EQ(log, "~second ~first ") << "newest first";
}

TEST(CSkinModel, OwnershipAndFlagsZero)
{
  std::string log;
  // Declared outside the block, so its log can still be read after the model is gone.
  SObjects kept;
  {
    CSkinModel model(nullptr, nullptr, nullptr);
    // The traces of this block add up, so a failure further down also prints the earlier headings.
    SCOPED_TRACE("ownership 1 with flags 0: deleted at once, listed nowhere");
    // With no flag set there is nothing to register, and since the model was given the object, it
    // must delete it at once. The disconnectable variant must not list it for disconnection
    // either, as the pointer would dangle.
    EXPECT_TRUE(model.AddDisconnectableConstParam("gone", new CLoggedParam("gone", log), 0, 1));
    EXPECT_TRUE(model.AddCaptureParam("gone too", new CLoggedParam("gone too", log), 0, 1));
    EXPECT_EQ(Take(log), "~gone ~gone too ");
    EXPECT_TRUE(Identifiers(model.GetObjects()).empty());

    SCOPED_TRACE("ownership 0 with flags 0: kept by the caller, listed nowhere");
    EXPECT_TRUE(model.AddDisconnectableConstParam("kept", &kept.param, 0, 0));
    // An object added with flags 0 is not listed for disconnection, unlike one with any flag set,
    // so the log stays empty.
    model.DisconnectAll();
    EXPECT_EQ(Take(kept.log), "");

    SCOPED_TRACE("ownership 2 is no ownership");
    // The object is a member of kept, so a model that took 2 for ownership would delete memory
    // that was never allocated on its own, and the log would show it.
    EXPECT_TRUE(model.AddConstParam("two", &kept.param, 1, 2));
    model.DestroyObjects();
    EXPECT_EQ(Take(kept.log), "");
  }
  EXPECT_EQ(kept.log, "");
}

TEST(CSkinModel, OwnedObjectsAreDestroyedNewestFirstAfterTheDisconnections)
{
  std::string log;
  CSkinModel model(nullptr, nullptr, nullptr);
  EXPECT_TRUE(model.AddDisconnectableConstParam("a", new CLoggedParam("a", log), 1, 1));
  // Goes into a separate list for links, which is why it is disconnected after "c" although it was
  // added before it.
  model.AddDisconnectAndPause(new CLoggedLink("link", log), 1);
  EXPECT_TRUE(model.AddDisconnectableString("b", new CLoggedString("b", log), 1, 1));
  model.AddDisconnect(new CLoggedParam("c", log), 1);
  // Adds something to the deletion list without registering or disconnecting it, so "d" shows up
  // in the log only with its deletion.
  model.TakeOwnership(new CoreUtilities::TDestroyAdapter<CLoggedLink>(new CLoggedLink("d", log)));

  model.DestroyObjects();
  // Added in the order a, link, b, c, d. The disconnections run a, b, c and then link; the
  // deletions run strictly backwards. Disconnecting everything first means that no object is told
  // to let go of one that is already deleted.
  EXPECT_EQ(Take(log), "disconnect a disconnect b disconnect c disconnect link ~d ~c ~b ~link ~a ")
    << "the plain list front to back, then the links, then newest first";
  EXPECT_TRUE(Identifiers(model.GetObjects()).empty());

  // Empty again, and usable.
  EXPECT_TRUE(model.AddConstParam("a", new CLoggedParam("again", log), 1, 1));
  // The earlier objects are gone, so an entry left in a list would now lead to a deleted object.
  // The new "a" was not added as disconnectable and stays silent.
  model.DisconnectAll();
  EXPECT_EQ(Take(log), "") << "the lists were emptied";
}

TEST(CSkinModel, DisconnectAllKeepsTheObjectsButStopsFollowingThem)
{
  SObjects objects;
  CSkinModel model(nullptr, nullptr, nullptr);
  int stateChanges = 0;
  CCall countState([&] { ++stateChanges; });
  model.GetStateChangedEvent().AddListener(countState);
  ASSERT_TRUE(model.AddDisconnectableParam("p", &objects.param, 1, 0));
  ASSERT_TRUE(model.MakePersistent("p", true));
  // Switched on first, so the check below shows that DisconnectAll turns the model off.
  model.SetEnabled(true);

  model.DisconnectAll();
  EXPECT_FALSE(model.IsEnabled());
  EXPECT_EQ(Take(objects.log), "disconnect param ");
  // Widened so that the value really moves to 5; without a real change, a silent listener would
  // prove nothing.
  objects.param.GetParamInfo().SetMax(10.0f);
  objects.param.SetValue(5.0f);
  EXPECT_EQ(stateChanges, 0);
  EXPECT_NE(model.GetPersistentObjects().FindObject("p"), nullptr) << "the entries stay";
  EXPECT_NE(model.GetObjects().FindObject("p"), nullptr);
  // The first call emptied the list, so a second one must not disconnect the same object again.
  model.DisconnectAll();
  EXPECT_EQ(objects.log, "") << "nothing listed any more";
  model.GetStateChangedEvent().RemoveListener(&countState);
}

TEST(CSkinModel, ReadOnlyDerivedRangeParamsFollowTheLiveInfo)
{
  SObjects objects;
  DataModel::Objects::CParamInfo& info = objects.param.GetParamInfo();
  info.SetName("Gain");
  info.SetMin(-20.0f);
  info.SetMax(20.0f);
  CSkinModel model(nullptr, nullptr, nullptr);
  // Added read-only with all five flags, so the derived parameters must be read-only as well.
  ASSERT_TRUE(model.AddConstParam("gain", &objects.param, 0x1f, 0));

  struct SDerived
  {
    const char* id;
    const char* name;
    float value, min, max, defaultValue;
  };
  // The derived default keeps the whole range of -20 to 20, while min and max each have a range
  // shrunk to their own value. The names are the object's name plus a suffix.
  for (const SDerived& d : {SDerived{"gain.default", "Gain Default", 0.0f, -20.0f, 20.0f, 0.0f},
                            SDerived{"gain.min", "Gain Min", -20.0f, -20.0f, -20.0f, -20.0f},
                            SDerived{"gain.max", "Gain Max", 20.0f, 20.0f, 20.0f, 20.0f}})
  {
    SCOPED_TRACE(d.id);
    Runtime::IDynamicObject* object = model.GetObjects().FindObject(d.id);
    EXPECT_EQ(Interfaces(model.GetObjects(), d.id), kConstParamFaces);
    IConstParamObject* derived = FindInterface<IConstParamObject>(object);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->GetValue(), d.value);
    EXPECT_STREQ(derived->GetInfo().GetName(), d.name);
    EXPECT_EQ(derived->GetInfo().GetMin(), d.min);
    EXPECT_EQ(derived->GetInfo().GetMax(), d.max);
    EXPECT_EQ(derived->GetInfo().GetDefault(), d.defaultValue);
  }

  IConstParamObject* max = FindInterface<IConstParamObject>(model.GetObjects().FindObject("gain.max"));
  int changes = 0;
  CCall count([&] { ++changes; });
  max->GetValueChangedEvent().AddListener(count);
  // The change is made on the info and not on the derived parameter, which has to pick up the new
  // 12 and report it once.
  info.SetMax(12.0f);
  EXPECT_EQ(max->GetValue(), 12.0f);
  EXPECT_EQ(changes, 1);
  max->GetValueChangedEvent().RemoveListener(&count);
}

TEST(CSkinModel, CaptureParamDerivedRangeParamsAreWritable)
{
  SObjects objects;
  DataModel::Objects::CParamInfo& info = objects.param.GetParamInfo();
  info.SetName("Gain");
  info.SetMin(-20.0f);
  info.SetMax(20.0f);
  // A default other than 0 shows that the derived parameter takes its value from the info.
  info.SetDefault(5.0f);
  CSkinModel model(nullptr, nullptr, nullptr);
  ASSERT_TRUE(model.AddCaptureParam("gain", &objects.param, 0x1f, 0));

  struct SDerived
  {
    const char* id;
    const char* name;
    float value;
  };
  for (const SDerived& d : {SDerived{"gain.default", "Gain Default", 5.0f}, SDerived{"gain.min", "Gain Min", -20.0f},
                            SDerived{"gain.max", "Gain Max", 20.0f}})
  {
    SCOPED_TRACE(d.id);
    EXPECT_EQ(Interfaces(model.GetObjects(), d.id), kParamFaces);
    IParamObject* derived = FindInterface<IParamObject>(model.GetObjects().FindObject(d.id));
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->GetValue(), d.value);
    EXPECT_STREQ(derived->GetInfo().GetName(), d.name);
    // Writable bounds are not limited by the range they define, or a maximum could never be raised
    // through its own parameter. Each takes the value it starts with as its default.
    EXPECT_EQ(derived->GetInfo().GetMin(), -FLT_MAX);
    EXPECT_EQ(derived->GetInfo().GetMax(), FLT_MAX);
    EXPECT_EQ(derived->GetInfo().GetDefault(), d.value);
  }

  IParamObject* max = FindInterface<IParamObject>(model.GetObjects().FindObject("gain.max"));
  int changes = 0;
  CCall count([&] { ++changes; });
  max->GetValueChangedEvent().AddListener(count);
  // Writes through to the info: its maximum drops from 20 to 10, and the derived parameter reads
  // the same value back.
  max->SetValue(10.0f);
  EXPECT_EQ(info.GetMax(), 10.0f);
  EXPECT_EQ(max->GetValue(), 10.0f);
  EXPECT_EQ(changes, 1) << "once, through the info's own event";
  // 15 would have fit the old maximum of 20 and is now clamped to 10.
  objects.param.SetValue(15.0f);
  EXPECT_EQ(objects.param.GetValue(), 10.0f) << "the parameter's new range applies";
  FindInterface<IParamObject>(model.GetObjects().FindObject("gain.default"))->SetValue(-1.0f);
  EXPECT_EQ(info.GetDefault(), -1.0f);
  max->GetValueChangedEvent().RemoveListener(&count);
}

TEST(CSkinModel, FailingRegistrationsStopWhatFollowsThem)
{
  SObjects objects;
  CoreUtilities::CMemMessageLog messages;
  CSkinModel model(nullptr, nullptr, &messages);
  CLoggedParam taken("taken", objects.log);
  // Occupies one identifier in the middle of what each of the three calls below wants to register,
  // so that each fails at a known point.
  ASSERT_TRUE(model.AddConstParam("c.x_info", &taken, 1, 0));
  ASSERT_TRUE(model.AddConstParam("s.y_info", &taken, 1, 0));
  ASSERT_TRUE(model.AddConstParam("p.info", &taken, 1, 0));

  // Flags 3 register "c" first and then its infos. The x info fails, and "c" is not taken back.
  EXPECT_FALSE(model.AddConstCurve("c", &objects.curve, 3, 0));
  EXPECT_EQ(model.GetObjects().FindObject("c.y_info"), nullptr) << "not tried after the x axis failed";
  EXPECT_NE(model.GetObjects().FindObject("c"), nullptr) << "what was registered stays";

  // Flag 2 alone registers the axes in order: x succeeds, y is taken, and z is no longer tried.
  EXPECT_FALSE(model.AddConstSurface("s", &objects.surface, 2, 0));
  EXPECT_NE(model.GetObjects().FindObject("s.x_info"), nullptr);
  EXPECT_EQ(model.GetObjects().FindObject("s.z_info"), nullptr);

  // 0x13 is 1 + 2 + 16: the object, its info and the derived maximum. The failure at the info must
  // keep the maximum from being registered.
  EXPECT_FALSE(model.AddDisconnectableConstParam("p", &objects.param, 0x13, 0));
  EXPECT_EQ(model.GetObjects().FindObject("p.max"), nullptr) << "no range params after a failing info";
  // "p" itself was registered, but an Add that fails must not list the object for disconnection.
  model.DisconnectAll();
  EXPECT_EQ(objects.log, "") << "a failed Add lists nothing";
  // One error for each failing call, since each stops at its first conflict.
  EXPECT_EQ(messages.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError), 3);
}

TEST(CSkinModel, NullObjectIsRefusedWithAMessage)
{
  CoreUtilities::CMemMessageLog messages;
  CSkinModel model(nullptr, nullptr, &messages);
  // Refused although ownership is 1; there is nothing to take over.
  EXPECT_FALSE(model.AddConstParam("p", nullptr, 7, 1));
  EXPECT_FALSE(model.AddCollection("c", nullptr, 1));
  EXPECT_TRUE(Identifiers(model.GetObjects()).empty());
  EXPECT_EQ(messages.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError), 2);
}

TEST(CSkinModel, FallbackObjectsSayWhatWasNotFound)
{
  CSkinModel model(nullptr, nullptr, nullptr);
  // The fallbacks exist in a model to which nothing was added. They can be used like other
  // objects, with "?" as name and unit.
  const IConstParamInfo& param = model.GetNotFoundParam().GetInfo();
  EXPECT_STREQ(param.GetName(), "?");
  EXPECT_STREQ(param.GetUnit(), "?");
  EXPECT_STREQ(param.GetDescription(), "Parameter not found");
  // The same number that the keyword reader gives for "float" and for words it does not know.
  EXPECT_EQ(param.GetType(), 2);
  EXPECT_EQ(model.GetNotFoundParam().GetValue(), 0.0f);

  DataModel::Objects::IConstCurveInfo& curve = model.GetNotFoundCurve().GetInfo();
  EXPECT_STREQ(curve.GetName(), "?");
  EXPECT_STREQ(curve.GetDescription(), "Curve not found");
  EXPECT_STREQ(curve.GetXInfo().GetName(), "?");
  EXPECT_STREQ(curve.GetYInfo().GetUnit(), "?");

  DataModel::Objects::IConstSurfaceInfo& surface = model.GetNotFoundSurface().GetInfo();
  EXPECT_STREQ(surface.GetName(), "?");
  EXPECT_STREQ(surface.GetDescription(), "Surface not found");
  EXPECT_STREQ(surface.GetZInfo().GetName(), "?");

  EXPECT_STREQ(model.GetNotFoundString().GetInfo().GetName(), "?");
  EXPECT_STREQ(model.GetNotFoundString().GetInfo().GetDescription(), "String not found");
  EXPECT_STREQ(model.GetNotFoundString().GetValue(), "?");

  EXPECT_STREQ(model.GetNotFoundAction().GetInfo().GetName(), "?");
  EXPECT_STREQ(model.GetNotFoundAction().GetInfo().GetDescription(), "Action not found");
  model.GetNotFoundAction().Execute(); // no command: nothing happens

  EXPECT_STREQ(model.GetId(), "");
  model.SetId("shared");
  EXPECT_STREQ(model.GetId(), "shared");
  EXPECT_FALSE(model.IsEnabled());
}

TEST(CSkinModel, MakePersistentFollowsValueAndCountChanges)
{
  SObjects objects;
  CSkinModel model(nullptr, nullptr, nullptr);
  std::string events;
  CCall state([&] { events += "state "; });
  CCall flagged([&] { events += "flagged "; });
  model.GetStateChangedEvent().AddListener(state);
  model.GetFlaggedStateChangedEvent().AddListener(flagged);
  objects.param.GetParamInfo().SetMax(10.0f);
  // Flags 3 also register "p.info", which the refusal of an info object below needs.
  ASSERT_TRUE(model.AddCaptureParam("p", &objects.param, 3, 0));
  ASSERT_TRUE(model.AddString("s", &objects.text, 1, 0));
  ASSERT_TRUE(model.AddCollection("c", &objects.collection, 0));
  ASSERT_TRUE(model.AddAction("a", &objects.action, 0));

  // The flag chooses whether a change also raises the flagged event; the plain state event comes
  // in both cases.
  EXPECT_TRUE(model.MakePersistent("p", true));
  EXPECT_TRUE(model.MakePersistent("s", false));
  EXPECT_TRUE(model.MakePersistent("c", false));
  EXPECT_FALSE(model.MakePersistent("p", false)) << "already persistent";
  EXPECT_FALSE(model.MakePersistent("unknown", false));
  EXPECT_FALSE(model.MakePersistent("a", false)) << "an action has no change to follow";
  EXPECT_FALSE(model.MakePersistent("p.info", false)) << "nor has an info object";
  // The refused calls have left no entries behind.
  EXPECT_EQ(Identifiers(model.GetPersistentObjects()), (Names{"c", "p", "s"}));
  EXPECT_EQ(model.GetPersistentObjects().FindObject("p"), model.GetObjects().FindObject("p")) << "borrowed";

  objects.param.SetValue(3.0f);
  // Both events come for the parameter made persistent with true, the plain one first. The string
  // and the collection were given false and raise only the plain one.
  EXPECT_EQ(Take(events), "state flagged ");
  objects.text.SetValue("new");
  EXPECT_EQ(Take(events), "state ");
  objects.collection.SetCount(2);
  EXPECT_EQ(Take(events), "state ");

  model.GetStateChangedEvent().RemoveListener(&state);
  model.GetFlaggedStateChangedEvent().RemoveListener(&flagged);
}

TEST(CSkinModel, ExposeAndRemoveObject)
{
  SObjects objects;
  CSkinModel model(nullptr, nullptr, nullptr);
  int stateChanges = 0;
  CCall countState([&] { ++stateChanges; });
  model.GetStateChangedEvent().AddListener(countState);
  objects.param.GetParamInfo().SetMax(10.0f);
  ASSERT_TRUE(model.AddCaptureParam("p", &objects.param, 1, 0));

  EXPECT_FALSE(model.Expose("unknown"));
  EXPECT_TRUE(model.Expose("p"));
  EXPECT_FALSE(model.Expose("p")) << "already exposed";
  EXPECT_EQ(model.GetExposedObjects().FindObject("p"), model.GetObjects().FindObject("p"));
  ASSERT_TRUE(model.MakePersistent("p", true));

  // An unknown identifier must be harmless and leave the other entries in place.
  model.RemoveObject("unknown");
  EXPECT_NE(model.GetObjects().FindObject("p"), nullptr);

  // One call clears the identifier from the objects, the persistent and the exposed ones, and also
  // ends the listening, or the model would go on reporting an object it no longer lists.
  model.RemoveObject("p");
  EXPECT_EQ(model.GetObjects().FindObject("p"), nullptr);
  EXPECT_EQ(model.GetPersistentObjects().FindObject("p"), nullptr);
  EXPECT_EQ(model.GetExposedObjects().FindObject("p"), nullptr);
  objects.param.SetValue(1.0f);
  EXPECT_EQ(stateChanges, 0) << "no longer followed";
  EXPECT_EQ(objects.log, "") << "the object itself survives";
  // Holds only if the removal has cleared the entry completely, as a duplicate identifier is
  // refused.
  EXPECT_TRUE(model.AddCaptureParam("p", &objects.param, 1, 0)) << "the identifier is free again";
  model.GetStateChangedEvent().RemoveListener(&countState);
}

TEST(CSkinModel, EnabledChangedFiresOnRealChangesOnly)
{
  CSkinModel model(nullptr, nullptr, nullptr);
  std::string events;
  CCall changed([&] { events += model.IsEnabled() ? "on " : "off "; });
  // Goes through the interface, as a caller would that knows nothing of the model.
  Core::IEnable& enable = model;
  enable.GetEnabledChangedEvent().AddListener(changed);
  // A new model is already off, so this is no change and stays silent. Next, the first switch-on
  // reports "on" and the repeat nothing; the first DisconnectAll reports "off" and the second
  // nothing.
  enable.SetEnabled(false);
  enable.SetEnabled(true);
  enable.SetEnabled(true);
  model.DisconnectAll();
  model.DisconnectAll();
  EXPECT_EQ(events, "on off ");
  enable.GetEnabledChangedEvent().RemoveListener(&changed);
}

TEST(CSkinModel, KeywordReaders)
{
  struct SCase
  {
    const char* value; // null: no attribute
    int type;
    int curve;
  };
  // The comparison is exact in case, so "Integer" and "EXP" count as unknown. Unknown or absent
  // words give type 2 and curve 6, the same as "float" and "linear". "log0" and "exp0" also end up
  // there, since the numbered words run from 1 to 3.
  const std::vector<SCase> cases = {
    {nullptr, 2, 6},   {"boolean", 0, 6},  {"integer", 1, 6},     {"enumeration", 1, 6}, {"Integer", 2, 6},
    {"float", 2, 6},   {"log3", 2, 0},     {"log2", 2, 1},        {"log1", 2, 2},        {"log0", 2, 6},
    {"square_root", 2, 4}, {"log", 2, 5},  {"linear", 2, 6},      {"exp", 2, 7},         {"square", 2, 8},
    {"exp0", 2, 6},    {"exp1", 2, 10},    {"exp2", 2, 11},       {"exp3", 2, 12},       {"EXP", 2, 6},
    {"", 2, 6},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(absent)");
    Containers::CNamedAttributes attributes;
    // A null row leaves the attribute unset, so the readers meet a missing name and not merely an
    // odd value.
    if (c.value != nullptr)
      attributes.SetValue("kind", c.value);
    // Both readers get the same word, so each row also shows that the words of one mean nothing to
    // the other: "integer" leaves the curve at 6, and "log3" leaves the type at 2.
    EXPECT_EQ(ParamTypeFromString(attributes, "kind"), c.type);
    EXPECT_EQ(ResponseCurveFromString(attributes, "kind"), c.curve);
  }
}
