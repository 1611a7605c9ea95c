/*
 * Drives the factory that turns a skin XML document into a linked model, and checks the result
 * through the log, the model's objects and the connections made. Most tests build an SModelFile,
 * feed it a small MODEL document or queue commands by hand, then compare the complete message
 * list, so both wording and order count. Element handlers create objects at once but queue
 * whatever depends on other objects. The link phase then runs those queues in a fixed order,
 * stores persistence and exposure, and cleans up. A second model can be set on the factory, which
 * changes where identifiers are declared and looked up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/TConnectByRefCommand.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TIConnect.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::CCaptureParam;
using Strings = std::vector<std::string>;

namespace {

// The order is part of what the tests check. Entries are also used one by one, so that an expected
// error or warning can be placed between two steps: a failed connection after index 2, a
// persistence warning after index 3.
const Strings kLinkTexts = {
  "I: Pre-Linking objects (managing dynamic collections)...",
  "I: Setting up collections count...",
  "I: Linking objects...",
  "I: Storing objects information...",
  "I: Cleaning...",
};

// The first list is taken by value, so appending changes a copy and a shared prefix such as
// preParse can be used again for the next row.
Strings Concat(Strings first, const Strings& second)
{
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A connector that records what it was connected to.
class CKnob : public Core::TIConnect<IParamObject>
{
public:
  // Keeps the address without owning the object. A null afterwards means that no connection was
  // made, which is how a failed link shows.
  void Connect(IParamObject& object) override { connected = &object; }
  IParamObject* connected = nullptr;
};

// Stand-ins for the value elements and the widgets that later issues bring:
// PARAM builds a parameter under its "id" (add flags 7) and records its
// persistence; KNOB queues the connection of a connector of its own to its
// "param_id".
class CTestElements
{
public:
  explicit CTestElements(CSkinModelFactory& factory) : m_factory(factory) {}

  // The handlers hold a pointer to this object, so it has to stay in place while the parser can
  // still call them.
  void Register(CSkinParser& parser)
  {
    parser.RegisterElementHandler("PARAM", new CStart(this, &CTestElements::OnParam));
    parser.RegisterElementHandler("KNOB", new CStart(this, &CTestElements::OnKnob));
  }

  // Held by pointer because queued link commands keep the raw address of a knob: when the vector
  // grows, the unique_ptrs move but the knobs stay where they are.
  std::vector<std::unique_ptr<CKnob>> knobs;

private:
  using CStart = Core::TArgReturnCommand<CTestElements, bool, const Containers::IConstNamedAttributes&>;

  bool OnParam(const Containers::IConstNamedAttributes& attributes)
  {
    const char* id = attributes.GetValue("id");
    // The last argument is 1 for this heap object, which nothing here deletes; the tests pass 0
    // for objects on their own stack. A duplicate id makes the call return false, which fails the
    // element.
    if (!m_factory.GetModel()->AddCaptureParam(id, new CCaptureParam, 7, 1))
      return false;
    // Reached after the object was accepted, so an element with a rejected id leaves no
    // persistence or exposure request behind.
    m_factory.RecordPersistenceAttributes(id, attributes);
    return true;
  }

  bool OnKnob(const Containers::IConstNamedAttributes& attributes)
  {
    knobs.push_back(std::make_unique<CKnob>());
    // The id is looked up when the command runs, not here, so a KNOB may stand before its PARAM.
    // The dictionary, however, is chosen here: a second model must be set before parsing if
    // lookups are to go through it.
    m_factory.QueueLinkCommand(new TConnectByRefCommand<Core::TIConnect<IParamObject>, IParamObject>(
      &m_factory.GetObjects(), knobs.back().get(), &Core::TIConnect<IParamObject>::Connect,
      attributes.GetValue("param_id")));
    return true;
  }

  CSkinModelFactory& m_factory;
};

// A model, its factory and a folder for its files; parses as a skin builder
// does, with the factory's handlers beside the test elements.
struct SModelFile
{
  // The order of these members matters: each later one takes the address of earlier ones in its
  // initializer, and destruction runs the other way, so the factory goes before the model, the
  // parser and the log it was given.
  CSkinFolder folder;
  CoreUtilities::CMemMessageLog log;
  CSkinParser parser{&log};
  CSkinModel model{nullptr, nullptr, &log};
  CSkinModelFactory factory{&log, &parser, &model, nullptr};
  CTestElements elements{factory};

  bool ParseWithElements(const std::string& text)
  {
    const std::string path = folder.Write("model.xml", text);
    // Handlers from an earlier parse are dropped before the factory's and the test's own are
    // added. The parser is then called directly, not through the factory's Parse, so there is no
    // pre-parse and no "Parsing the model" message. The link phase still runs inside this call,
    // and expected logs therefore begin at kLinkTexts[0].
    parser.ResetElementHandlers();
    parser.SetRootElementName("MODEL");
    factory.RegisterParseHandlers();
    elements.Register(parser);
    return parser.Parse(path.c_str());
  }
};

TEST(CSkinModelFactoryTest, PassesLogTheirStepsAndTheLinkPhaseEnablesTheModel)
{
  struct SCase
  {
    const char* name;
    std::function<bool(CSkinModelFactory&, const char* path)> run;
    Strings messages;
    // Whether every name counts as referenced afterwards: not when the
    // parse ran its own pre-parse, whose declarations alone count.
    bool everything;
  };
  // The root is known to the pre-parse too: no "unknown tag" at every load.
  const Strings preParse = {"I: Pre-Parsing the model..."};
  const SCase cases[] = {
    {"pre-parse then parse",
     [](CSkinModelFactory& factory, const char* path) {
       // Parse is asked for a pre-parse here too, but the expected log has a single "Pre-Parsing"
       // message: one that has already run is not repeated.
       return factory.PreParse(path) && factory.Parse(path, true);
     },
     Concat(Concat(preParse, {"I: Parsing the model..."}), kLinkTexts), true},
    {"parse with its own pre-parse", [](CSkinModelFactory& factory, const char* path) {
       return factory.Parse(path, true);
     },
     Concat(Concat(preParse, {"I: Parsing the model..."}), kLinkTexts), false},
    {"parse alone", [](CSkinModelFactory& factory, const char* path) { return factory.Parse(path, false); },
     Concat({"I: Parsing the model..."}, kLinkTexts), true},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    // A new fixture for each row keeps the log, the declared names and the enabled state of one
    // way of parsing out of the next.
    SModelFile file;
    const std::string path = file.folder.Write("model.xml", "<MODEL id=\"shared\"/>");
    EXPECT_FALSE(file.model.IsEnabled());
    EXPECT_TRUE(row.run(file.factory, path.c_str()));
    EXPECT_EQ(Messages(file.log), row.messages);
    EXPECT_STREQ(file.model.GetId(), "shared");
    EXPECT_TRUE(file.model.IsEnabled());
    // No document uses this name, so it can count as referenced only through the "*" declaration
    // that covers every name.
    EXPECT_EQ(file.model.GetExposure().IsReferenced("anything"), row.everything);
  }
}

TEST(CSkinModelFactoryTest, AFailingPassIsFatal)
{
  SModelFile file;
  // The broken element is not closed before MODEL ends, so the text is not well-formed and already
  // the pre-parse fails.
  const std::string path = file.folder.Write("model.xml", "<MODEL><broken></MODEL>");
  EXPECT_FALSE(file.factory.Parse(path.c_str(), true));
  const Strings messages = Messages(file.log);
  // At least one message is expected between the first and the last, but its wording is left open.
  // The assertion also stops the test before front and back are called on an empty list.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front(), "I: Pre-Parsing the model...");
  EXPECT_EQ(messages.back(), "E: Fatal error: model parsing failed");
  for (const std::string& message : messages)
    EXPECT_NE(message, "I: Parsing the model...");
  // A failed pre-parse declares nothing: only the parse pass declares "*".
  EXPECT_FALSE(file.model.GetExposure().IsReferenced("anything"));

  // With the pre-parse switched off, the parse pass itself meets the missing file and ends in the
  // same fatal message, leaving the model disabled.
  SModelFile missing;
  EXPECT_FALSE(missing.factory.Parse(missing.folder.Path("none.xml").c_str(), false));
  EXPECT_EQ(Messages(missing.log).back(), "E: Fatal error: model parsing failed");
  EXPECT_FALSE(missing.model.IsEnabled());
}

TEST(CSkinModelFactoryTest, ConnectionsAreMadeInTheLinkPhaseAndAFailureStopsNone)
{
  SModelFile file;
  // The first knob refers forward; the second names nothing.
  EXPECT_FALSE(file.ParseWithElements("<MODEL><KNOB param_id=\"gain\"/><KNOB param_id=\"missing\"/>"
                                      "<PARAM id=\"gain\"/><KNOB param_id=\"gain\"/></MODEL>"));
  // Stops here if an element was skipped, since the checks below index the knobs in document
  // order.
  ASSERT_EQ(file.elements.knobs.size(), 3u);
  IParamObject* gain = FindObjectById<IParamObject>(file.model.GetObjects(), "gain", false);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(file.elements.knobs[0]->connected, gain);
  EXPECT_EQ(file.elements.knobs[1]->connected, nullptr);
  EXPECT_EQ(file.elements.knobs[2]->connected, gain);
  // The error stands between linking and storing, and the remaining steps still follow. A failed
  // connection therefore changes the return value but cuts nothing short, and the model is enabled
  // all the same.
  EXPECT_EQ(Messages(file.log), (Strings{kLinkTexts[0], kLinkTexts[1], kLinkTexts[2],
                                         "E: missing: Unknown identifier (object does not exist).", kLinkTexts[3],
                                         kLinkTexts[4]}));
  EXPECT_TRUE(file.model.IsEnabled());
}

// A deferred command that writes its run and its deletion into a trail.
class CTrailCommand : public CSkinModelFactory::ILinkCommand
{
public:
  // The trail is kept by reference and written to by the destructor, so the string must outlive
  // the command and whatever queue holds it.
  CTrailCommand(std::string name, std::string& trail, bool result = true)
    : m_name(std::move(name)), m_trail(trail), m_result(result)
  {
  }
  ~CTrailCommand() override { m_trail += "~" + m_name + " "; }
  bool Execute() override
  {
    m_trail += m_name + " ";
    return m_result;
  }

private:
  std::string m_name;
  std::string& m_trail;
  bool m_result;
};

// ICommand's Execute returns nothing: a wrapper that runs a trail command.
class CCountCommand : public Core::ICommand
{
public:
  // The wrapped command is a member, so deleting the wrapper writes the "~" entry as well. Its
  // result is dropped, as Execute has none to return here.
  CCountCommand(std::string name, std::string& trail) : m_command(std::move(name), trail) {}
  void Execute() override { m_command.Execute(); }

private:
  CTrailCommand m_command;
};

TEST(CSkinModelFactoryTest, DeferredListsRunOnceInTheirOrderAndEveryCommandIsDeletedOnce)
{
  std::string trail;
  {
    // The inner scope destroys the factory before the last check on the trail, while the trail
    // itself lives on to receive the deletions.
    SModelFile file;
    file.factory.QueueLinkCommand(new CTrailCommand("link1", trail, false));
    file.factory.QueueCollectionCountCommand(new CCountCommand("count", trail));
    file.factory.QueuePreLinkCommand(new CTrailCommand("pre", trail));
    file.factory.QueueLinkCommand(new CTrailCommand("link2", trail));
    EXPECT_FALSE(file.factory.LinkObjects());
    // Queued as link1, count, pre, link2, the commands run by kind first and by arrival within a
    // kind. Each is deleted straight after its run, before the next starts, and the failure of
    // link1 does not hold back link2.
    EXPECT_EQ(trail, "pre ~pre count ~count link1 ~link1 link2 ~link2 ");
    trail.clear();
    // The queues are empty now, so nothing runs, and the earlier failure is not carried over into
    // this result.
    EXPECT_TRUE(file.factory.LinkObjects());
    EXPECT_EQ(trail, "");

    // Clean, and then the destructor, delete what has not run.
    file.factory.QueueLinkCommand(new CTrailCommand("cleaned", trail));
    file.factory.Clean();
    file.factory.QueuePreLinkCommand(new CTrailCommand("left", trail));
    file.factory.QueueCollectionCountCommand(new CCountCommand("left-count", trail));
  }
  // A name without "~" would mean that a command had run; here the three were deleted without
  // running.
  EXPECT_EQ(trail, "~cleaned ~left ~left-count ");
}

TEST(CSkinModelFactoryTest, PersistentAndExposedIdentifiersAreStoredAndFailuresWarned)
{
  SModelFile file;
  file.factory.AddPersistentId("a");
  // One string may carry several ids separated by semicolons, so this asks for "unknown" and for
  // "b".
  file.factory.AddPersistentId("unknown;b");
  EXPECT_TRUE(file.ParseWithElements("<MODEL>"
                                     "<PARAM id=\"a\" persistent=\"true\" exposed=\"true\"/>"
                                     "<PARAM id=\"b\" persistent=\"True\" exposed=\"1\"/>"
                                     "<PARAM id=\"c\" exposed=\"true\"/>"
                                     "</MODEL>"));
  // The requests come in the order a, unknown, b and then a again from the element, hence the
  // warning for unknown before the one for the repeated a. Warnings do not make the parse fail.
  EXPECT_EQ(Messages(file.log),
            (Strings{kLinkTexts[0], kLinkTexts[1], kLinkTexts[2], kLinkTexts[3],
                     "W: unknown: cannot make object persistent (already persistent or unknown object).",
                     "W: a: cannot make object persistent (already persistent or unknown object).", kLinkTexts[4]}));
  // Only the exact text "true" counts: b is persistent through AddPersistentId and not through its
  // "True", and its exposed="1" leaves it unexposed.
  EXPECT_EQ(Identifiers(file.model.GetPersistentObjects()), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(Identifiers(file.model.GetExposedObjects()), (std::set<std::string>{"a", "c"}));

  // A second link phase starts from clean lists.
  file.log.Clear();
  file.factory.RecordPersistenceAttributes("c", Containers::CNamedAttributes());
  file.factory.AddPersistentId("");
  file.factory.AddPersistentId("c;;b");
  Containers::CNamedAttributes exposed;
  exposed.SetValue("exposed", "true");
  file.factory.RecordPersistenceAttributes("a", exposed);
  EXPECT_TRUE(file.factory.LinkObjects());
  // The pending requests were cleared by the first phase, but what the model stored remains. So c
  // is added silently, while b is already persistent and a already exposed, and both draw a
  // warning.
  EXPECT_EQ(Messages(file.log),
            (Strings{kLinkTexts[0], kLinkTexts[1], kLinkTexts[2], kLinkTexts[3],
                     "W: : cannot make object persistent (already persistent or unknown object).",
                     "W: b: cannot make object persistent (already persistent or unknown object).",
                     "W: a: cannot expose object (already exposed or unknown object).", kLinkTexts[4]}));
}

TEST(CSkinModelFactoryTest, ASecondModelReceivesTheObjectsAndServesTheLookups)
{
  SModelFile item;
  // Declared after the item, so that it goes first and never holds the
  // item's objects past their life.
  CoreUtilities::CMemMessageLog parentLog;
  CSkinModel parent(nullptr, nullptr, &parentLog);
  CCaptureParam shared;
  ASSERT_TRUE(parent.AddCaptureParam("shared", &shared, 1, 0));
  item.factory.SetSecondModel(&parent);

  // The knob finds the parent's object; the item's own "shared" collides.
  EXPECT_FALSE(item.ParseWithElements("<MODEL><KNOB param_id=\"own\"/><KNOB param_id=\"shared\"/>"
                                      "<PARAM id=\"own\" persistent=\"true\"/><PARAM id=\"shared\"/></MODEL>"));
  // The parent already holds "shared" and reports the collision in its own log. The failed element
  // makes the parse return false, yet linking goes on and the item's model ends up enabled.
  EXPECT_EQ(Messages(parentLog), Strings{"E: 'shared' : this object identifier already exists, use another "
                                         "identifier."});
  EXPECT_EQ(item.elements.knobs[0]->connected, FindObjectById<IParamObject>(item.model.GetObjects(), "own", false));
  EXPECT_EQ(item.elements.knobs[1]->connected, static_cast<IParamObject*>(&shared));
  // A persistent object of the item is listed in both models, not just in the one that receives
  // it.
  EXPECT_EQ(Identifiers(parent.GetPersistentObjects()), std::set<std::string>{"own"});
  EXPECT_EQ(Identifiers(item.model.GetPersistentObjects()), std::set<std::string>{"own"});
  EXPECT_TRUE(item.model.IsEnabled());
}

TEST(CSkinModelFactoryTest, DeclareIdAttributeDeclaresPresentValuesOnly)
{
  CoreUtilities::CMemMessageLog parentLog;
  CSkinModel parent(nullptr, nullptr, &parentLog);
  SModelFile file;
  Containers::CNamedAttributes attributes;
  attributes.SetValue("param_id", "dsp.input0");
  file.factory.DeclareIdAttribute(attributes, "param_id");
  // There is no curve_id among the attributes; a missing one must not turn into a declaration of
  // an empty name.
  file.factory.DeclareIdAttribute(attributes, "curve_id");
  EXPECT_TRUE(file.model.GetExposure().IsReferenced("dsp.input0"));
  EXPECT_FALSE(file.model.GetExposure().IsReferenced(""));

  // With a second model, its exposure receives the declarations.
  file.factory.SetSecondModel(&parent);
  attributes.SetValue("param_id", "parent.only");
  file.factory.DeclareIdAttribute(attributes, "param_id");
  EXPECT_TRUE(parent.GetExposure().IsReferenced("parent.only"));
  EXPECT_FALSE(file.model.GetExposure().IsReferenced("parent.only"));
  // Passing null takes the second model away again, and lookups return to the dictionary of the
  // factory's own model.
  file.factory.SetSecondModel(nullptr);
  EXPECT_EQ(&file.factory.GetObjects(), &file.model.GetObjects());
}

TEST(CSkinModelFactoryTest, RefreshTimesReachTheObjectsPublishedBeforeTheParse)
{
  struct SCase
  {
    const char* attributes;
    int a, b, curve;
  };
  // The objects start at 50 ms; -1 is "unset", anything else passes
  // unchecked.
  const SCase cases[] = {
    {"", 50, 50, 50},
    {R"(refresh_time_ms="40")", 40, 40, 40},
    {R"(refresh_time_ms="40" dsp.b_refresh_time="10")", 40, 10, 40},
    {R"(dsp.b_refresh_time="10" curve_refresh_time="0")", 50, 10, 0},
    {R"(refresh_time_ms="25" dsp.a_refresh_time="-1" curve_refresh_time="soon")", 25, 25, 25},
    {R"(refresh_time_ms="fast" dsp.a_refresh_time="-5")", -5, 50, 50},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    std::string trail;
    // These live on the stack and are declared before the models, so they outlive them; they are
    // added with 0 as the last argument.
    CLoggedParam a("a", trail);
    CLoggedParam b("b", trail);
    CLoggedCurve curve("curve", trail);
    CLoggedParam parentProxy("parentProxy", trail);
    CoreUtilities::CMemMessageLog parentLog;
    CSkinModel parent(nullptr, nullptr, &parentLog);
    ASSERT_TRUE(parent.AddParamTimerProxy("parentProxy", &parentProxy, 1, 0));
    SModelFile file;
    ASSERT_TRUE(file.model.AddParamTimerProxy("dsp.a", &a, 1, 0));
    ASSERT_TRUE(file.model.AddParamTimerProxy("dsp.b", &b, 1, 0));
    ASSERT_TRUE(file.model.AddConstCurveTimerProxy("curve", &curve, 1, 0));
    // A parameter added without a timer proxy stands among the timed ones, and the parse must
    // still succeed with it there.
    ASSERT_TRUE(file.model.AddCaptureParam("plain", new CCaptureParam, 1, 1));
    // The second model's objects are not the model's own.
    file.factory.SetSecondModel(&parent);
    EXPECT_TRUE(file.ParseWithElements(std::string("<MODEL ") + row.attributes +
                                       R"( parentProxy_refresh_time="5" id="m"/>)"));
    EXPECT_EQ(a.GetRefreshTime(), row.a);
    EXPECT_EQ(b.GetRefreshTime(), row.b);
    EXPECT_EQ(curve.GetRefreshTime(), row.curve);
    // The document gives 5 for this id, but the object belongs to the second model and keeps its
    // 50.
    EXPECT_EQ(parentProxy.GetRefreshTime(), 50);
    EXPECT_STREQ(file.model.GetId(), "m");
    // The file's model is destroyed before the parent, and the heap-allocated "plain" belongs to
    // it, so the ids are taken out of the parent while the objects still exist.
    for (const char* id : {"dsp.a", "dsp.b", "curve", "plain"})
      parent.RemoveObject(id);
  }
}

} // namespace
