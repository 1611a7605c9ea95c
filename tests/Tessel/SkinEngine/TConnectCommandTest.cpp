/*
 * Tests the command that looks up an object by identifier and passes its pointer to a member
 * function of a target, as run by the model factory. Commands are queued before the model text is
 * parsed; Parse creates the objects, and the commands then run in queue order in the link phase. A
 * failed lookup makes Parse return false but leaves the target alone and lets the remaining
 * commands run. The factory owns the queued commands and deletes them after their run or in Clean.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/TConnectCommand.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::CCaptureParamLink;
using Strings = std::vector<std::string>;

namespace {

// The complete log of a parse whose lookup failures go unreported. It is compared as a whole, so
// one stray message breaks the match.
const Strings kValueLinkTexts = {
  "I: Pre-Linking objects (managing dynamic collections)...",
  "I: Setting up collections count...",
  "I: Linking objects...",
  "I: Storing objects information...",
  "I: Cleaning...",
};

// A target that records what it was given.
template <typename X>
struct TRecorder
{
  void Set(X* object)
  {
    // Nulls are kept too, so a failed lookup that still called the target would show as an extra
    // entry.
    given.push_back(object);
  }
  std::vector<X*> given;
};

// A connect command that counts its deletions.
template <typename X>
class TCountedConnect : public TConnectCommand<TRecorder<X>, X>
{
public:
  TCountedConnect(ISkinDynamicObjectsDictionary* dictionary, TRecorder<X>* target, const char* identifier,
                  int& deletions)
    : TConnectCommand<TRecorder<X>, X>(dictionary, target, &TRecorder<X>::Set, identifier), m_deletions(deletions)
  {
  }
  ~TCountedConnect() override { ++m_deletions; }

private:
  // Refers to the test's counter, which therefore has to live until the factory has deleted the
  // command.
  int& m_deletions;
};

// A model with one object of each kind: "p" a parameter, "c" a curve, "t" a
// string (all from model text), "s" a surface and "n" a collection, which
// outlive the model.
struct SValueKinds
{
  std::string trail;
  CLoggedSurface surface{"surface", trail};
  CLoggedCollection collection{"collection", trail};
  // Declared after the surface and the collection so that it is destroyed before them, as its
  // model has both registered.
  SModelText text;

  SValueKinds()
  {
    text.model.AddSurfaceProxy("s", &surface, 1, 0);
    text.model.AddCollection("n", &collection, 0);
  }
};

struct SKindCase
{
  const char* kind;
  const char* good;
  const char* wrong;
  // Queues a command for id on the factory; gives the number of objects
  // its target received so far.
  std::function<std::function<std::size_t()>(SValueKinds&, const char* id)> queue;
};

template <typename X>
std::function<std::function<std::size_t()>(SValueKinds&, const char*)> Queue()
{
  return [](SValueKinds& kinds, const char* id) {
    // The command gets a raw pointer, and the returned function shares ownership of the recorder.
    // The caller must therefore hold that function until the command has run.
    auto target = std::make_shared<TRecorder<X>>();
    kinds.text.factory.QueueLinkCommand(
      new TConnectCommand<TRecorder<X>, X>(&kinds.text.factory.GetObjects(), target.get(), &TRecorder<X>::Set, id));
    return [target] { return target->given.size(); };
  };
}

} // namespace

// Each row queues one good and one wrong command, so Parse returns false while the good target
// still gets its object. In the first row the only problem is "E: c: Unknown read only parameter
// identifier (wrong object type)."
TEST(TConnectCommandTest, EverySourceKindFindsItsOwnAndNamesAWrongOne)
{
  const SKindCase cases[] = {
    {"read only parameter", "p", "c", Queue<IConstParamObject>()},
    {"read only curve", "c", "s", Queue<IConstCurveObject>()},
    {"read only surface", "s", "t", Queue<IConstSurfaceObject>()},
    {"read only string", "t", "n", Queue<IConstStringObject>()},
    {"read only collection", "n", "p", Queue<DataModel::IConstCollection>()},
    {"parameter", "p", "t", Queue<IParamObject>()},
    {"curve", "c", "p", Queue<ICurveObject>()},
    {"string", "t", "c", Queue<IStringObject>()},
  };
  for (const SKindCase& row : cases)
  {
    SCOPED_TRACE(row.kind);
    // A new model for each row, so that the counts and the problems belong to this row's two
    // commands alone.
    SValueKinds kinds;
    const auto good = row.queue(kinds, row.good);
    const auto wrong = row.queue(kinds, row.wrong);
    // The objects come after the commands in the text: lookups happen in
    // the link phase.
    EXPECT_FALSE(kinds.text.Parse(R"(<PARAM id="p"/><CURVE id="c"/><STRING id="t"/>)"));
    EXPECT_EQ(good(), 1u);
    EXPECT_EQ(wrong(), 0u);
    EXPECT_EQ(kinds.text.Problems(),
              Strings{std::string("E: ") + row.wrong + ": Unknown " + row.kind + " identifier (wrong object type)."});
  }
}

TEST(TConnectCommandTest, ConnectsALinkOnARealModelAndKeepsItsOwnIdentifier)
{
  SModelText text;
  CCaptureParamLink link;
  link.SetEnabled(true);
  {
    // The commands keep copies: the texts they were built from are gone by
    // the link phase.
    std::string from = "in";
    std::string to = "out";
    text.factory.QueueLinkCommand(new TConnectCommand<CCaptureParamLink, IConstParamObject>(
      &text.factory.GetObjects(), &link, &CCaptureParamLink::SetSource, from.c_str()));
    // Has to be queued after the source: commands run in queue order, and the value 4 expected
    // below relies on the link having its source when the target is set.
    text.factory.QueueLinkCommand(new TConnectCommand<CCaptureParamLink, IParamObject>(
      &text.factory.GetObjects(), &link, &CCaptureParamLink::SetTarget, to.c_str()));
    from.assign("garbage");
    to.assign("garbage");
  }
  EXPECT_TRUE(text.Parse(R"(<PARAM id="in" max="10" default="4"/><PARAM id="out" max="10"/>)"));
  EXPECT_EQ(link.GetSource(), text.Find<IConstParamObject>("in"));
  EXPECT_EQ(link.GetTarget(), text.Find<IParamObject>("out"));
  // Source first: the target takes the source's value when it arrives.
  EXPECT_EQ(text.Find<IParamObject>("out")->GetValue(), 4.0f);
  text.Find<IParamObject>("in")->SetValue(7.0f);
  EXPECT_EQ(text.Find<IParamObject>("out")->GetValue(), 7.0f);
  // Cuts the link while both parameters still exist.
  link.Disconnect();
}

TEST(TConnectCommandTest, FailuresLeaveTheTargetAndStopNoOtherCommand)
{
  SModelText text;
  CCaptureParamLink link;
  link.SetEnabled(true);
  TRecorder<IConstParamObject> recorder;
  // Counts three of the four commands queued next; the one for the link is a plain TConnectCommand
  // and is not included.
  int deletions = 0;
  text.factory.QueueLinkCommand(new TCountedConnect<IConstParamObject>(&text.factory.GetObjects(), &recorder, "",
                                                                       deletions));
  text.factory.QueueLinkCommand(new TConnectCommand<CCaptureParamLink, IConstParamObject>(
    &text.factory.GetObjects(), &link, &CCaptureParamLink::SetSource, "missing"));
  // Queued behind two failing commands, so its delivery of "p" shows that a failure does not end
  // the run.
  text.factory.QueueLinkCommand(new TCountedConnect<IConstParamObject>(&text.factory.GetObjects(), &recorder, "p",
                                                                       deletions));
  // A null identifier is accepted and ends as a failed lookup, reported with no name between the
  // colons.
  text.factory.QueueLinkCommand(new TCountedConnect<IConstParamObject>(&text.factory.GetObjects(), &recorder,
                                                                       nullptr, deletions));
  EXPECT_FALSE(text.Parse(R"(<PARAM id="p"/>)"));
  EXPECT_EQ(text.Problems(), (Strings{"E: : Unknown identifier (object does not exist).",
                                      "E: missing: Unknown identifier (object does not exist).",
                                      "E: : Unknown identifier (object does not exist)."}));
  EXPECT_EQ(link.GetSource(), nullptr);
  // Each command ran once and was deleted once.
  EXPECT_EQ(recorder.given, std::vector<IConstParamObject*>{text.Find<IConstParamObject>("p")});
  EXPECT_EQ(deletions, 3);
  // A second link run finds nothing queued, so there is no further delivery or deletion.
  text.factory.LinkObjects();
  EXPECT_EQ(recorder.given.size(), 1u);
  EXPECT_EQ(deletions, 3);

  // Cleaning deletes unrun commands.
  text.factory.QueueLinkCommand(new TCountedConnect<IConstParamObject>(&text.factory.GetObjects(), &recorder, "p",
                                                                       deletions));
  // Deletion without a run: the count goes from 3 to 4 while the recorder stays at one object.
  text.factory.Clean();
  EXPECT_EQ(deletions, 4);
  EXPECT_EQ(recorder.given.size(), 1u);
}

TEST(TConnectCommandTest, WithoutALogFailuresAreSilentAndStillFail)
{
  SModelText text;
  // Takes the log from the model only: lookup errors have nowhere to go, yet the progress lines
  // still reach text.log.
  text.model.SetMessageLog(nullptr);
  TRecorder<IParamObject> recorder;
  TRecorder<IConstStringObject> texts;
  text.factory.QueueLinkCommand(new TConnectCommand<TRecorder<IParamObject>, IParamObject>(
    &text.factory.GetObjects(), &recorder, &TRecorder<IParamObject>::Set, "missing"));
  text.factory.QueueLinkCommand(new TConnectCommand<TRecorder<IConstStringObject>, IConstStringObject>(
    &text.factory.GetObjects(), &texts, &TRecorder<IConstStringObject>::Set, "p"));
  // Both kinds of failure are queued, an absent object and "p", which is a parameter and not a
  // string. With no error logged, the false result is what still reports them.
  EXPECT_FALSE(text.Parse(R"(<PARAM id="p"/>)"));
  EXPECT_EQ(Messages(text.log), kValueLinkTexts);
  EXPECT_TRUE(recorder.given.empty());
  EXPECT_TRUE(texts.given.empty());
}
