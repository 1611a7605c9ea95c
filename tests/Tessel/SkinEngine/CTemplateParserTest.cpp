/*
 * Checks how a template body is recorded and later replayed into an element handler with its
 * $name$ parameters filled in. Define() pushes a body written as short strings through
 * CTemplateParser, whose map then holds the template under its id, and Use() replays it into a
 * recorder, so results compare as flat lists of calls. Instantiate() gives null when the replay is
 * over, or an instance the caller owns when it stopped at the content marker; Continue() then
 * replays from there. Further tests use receivers that refuse attributes or use templates
 * themselves, and read the map back from stored data.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "Tessel/SkinEngine/CTemplateNode.h"
#include "Tessel/SkinEngine/CTemplateParser.h"
#include "tests/Tessel/SkinEngine/CBoundedReceiver.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Containers::CNamedAttributes;
using Tessel::CoreUtilities::CMemMessageLog;
using Tessel::Serialization::CMemDataObject;
using CCalls = std::vector<std::string>;

namespace {

// Elements written as the recorder writes them: "<A w=1>", "</A>", and
// "<A/>" for both.
struct CElement
{
  bool start;
  bool end;
  std::string name;
  CNamedAttributes attributes;
};

// Strips the brackets, then a leading and a trailing slash, and splits the rest at blanks, so a
// value can hold no blank. "<A w=1/>" becomes "A w=1/", then "A w=1" with both start and end set;
// "</A>" becomes "A" with end alone.
CElement ParseElement(const std::string& text)
{
  CElement element{true, false, "", {}};
  std::string inner = text.substr(1, text.size() - 2);
  if (inner[0] == '/')
  {
    element.start = false;
    element.end = true;
    inner = inner.substr(1);
  }
  if (!inner.empty() && inner.back() == '/')
  {
    element.end = true;
    inner.pop_back();
  }
  std::istringstream words(inner);
  words >> element.name;
  for (std::string word; words >> word;)
  {
    // Splits at the first '=', so a value may hold further ones.
    const std::size_t equal = word.find('=');
    element.attributes.SetValue(word.substr(0, equal).c_str(), word.substr(equal + 1).c_str());
  }
  return element;
}

// Feeds a template definition to the parser as the skin parser does: the
// definition's attributes to StartTemplate, the body to OnElement and
// OnEndElement, then EndTemplate.
bool Define(CTemplateParser& parser, CNamedAttributes definition, const CCalls& body)
{
  const bool started = parser.StartTemplate(definition);
  for (const std::string& text : body)
  {
    CElement element = ParseElement(text);
    if (element.start)
      parser.OnElement(element.name.c_str(), element.attributes);
    if (element.end)
      parser.OnEndElement(element.name.c_str());
  }
  // Holds for an accepted definition alone. A refused one leaves no node open, which is why
  // RefusedDefinitions calls the parser itself for its second definition.
  EXPECT_EQ(1, parser.GetOpenNodesCount()) << "the body leaves only the root open";
  parser.EndTemplate();
  EXPECT_EQ(0, parser.GetOpenNodesCount());
  return started;
}

// Uses a template as the skin parser does: replays it, then the using
// element's content (recorded by the receiver as it is), then the rest.
CCalls Use(IParsedTemplate& tmpl, CNamedAttributes parameters, const CCalls& content = {})
{
  // Declared before the instance so that it outlives it: Continue() is given no receiver and goes
  // on writing to this one.
  CRecordingElementHandler receiver;
  std::unique_ptr<IParsedTemplateInstance> paused(tmpl.Instantiate(parameters, receiver));
  // Must come between Instantiate() and Continue() to land at the marker's place. When the body
  // has no marker, the replay is already over and the content follows all of it.
  receiver.calls.insert(receiver.calls.end(), content.begin(), content.end());
  if (paused != nullptr)
  {
    // True means the replay reached its end; a stop at a further marker would give false.
    EXPECT_TRUE(paused->Continue());
  }
  return receiver.calls;
}

TEST(CTemplateParser, ParametersReplaceDefaults)
{
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}, {"width", "10"}}),
                     {"<A w=$width$ n=$nothing$ h=x$width$y/>", "<$width$/>"}));
  IParsedTemplate* tmpl = parser.GetTemplatesMap().Find("T");
  ASSERT_NE(nullptr, tmpl);
  // Ids are matched by case.
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("t"));

  struct Case
  {
    CNamedAttributes parameters;
    CCalls calls;
  };
  // With the default width of 10, "x$width$y" becomes "x10y"; a width of 20 from the user makes it
  // "x20y". A name without a value, $nothing$, stays as written, and so does an element's own
  // name, <$width$>. The unused parameter shows up nowhere. The calls list the attributes as h, n,
  // w although the body writes them as w, n, h.
  const Case cases[] = {
    {{}, {"<A h=x10y n=$nothing$ w=10>", "</A>", "<$width$>", "</$width$>"}},
    {Attributes({{"width", "20"}, {"unused", "1"}}),
     {"<A h=x20y n=$nothing$ w=20>", "</A>", "<$width$>", "</$width$>"}},
    {Attributes({{"id", "other"}}), {"<A h=x10y n=$nothing$ w=10>", "</A>", "<$width$>", "</$width$>"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(Describe(c.parameters));
    EXPECT_EQ(c.calls, Use(*tmpl, c.parameters));
  }
}

TEST(CTemplateParser, ContentMarkerPlacements)
{
  struct Case
  {
    const char* what;
    CCalls body;
    CCalls content;
    CCalls calls;
  };
  // While the replay is paused, the elements around the marker are still open: with the marker in
  // Q in P, the content comes after "<Q>", and Continue() then writes "</Q>" and "</P>". The
  // marker itself leaves no call, nor do its attribute x and the element Z inside it.
  const Case cases[] = {
    {"after an element", {"<A/>", "<TEMPLATE_INNER_CONTENT/>", "<B/>"}, {"<C>", "</C>"},
     {"<A>", "</A>", "<C>", "</C>", "<B>", "</B>"}},
    {"after an element, no content", {"<A/>", "<TEMPLATE_INNER_CONTENT/>", "<B/>"}, {},
     {"<A>", "</A>", "<B>", "</B>"}},
    {"nested in an element", {"<P>", "<A/>", "<TEMPLATE_INNER_CONTENT/>", "<B/>", "</P>"}, {"<C>", "</C>"},
     {"<P>", "<A>", "</A>", "<C>", "</C>", "<B>", "</B>", "</P>"}},
    {"deeply nested, marker first", {"<P>", "<Q>", "<TEMPLATE_INNER_CONTENT/>", "</Q>", "</P>"}, {"<C>", "</C>"},
     {"<P>", "<Q>", "<C>", "</C>", "</Q>", "</P>"}},
    {"missing", {"<A/>", "<B/>"}, {"<C>", "</C>"}, {"<A>", "</A>", "<B>", "</B>", "<C>", "</C>"}},
    {"holding elements of its own", {"<TEMPLATE_INNER_CONTENT x=1>", "<Z/>", "</TEMPLATE_INNER_CONTENT>", "<B/>"},
     {"<C>", "</C>"}, {"<C>", "</C>", "<B>", "</B>"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), c.body));
    EXPECT_EQ(c.calls, Use(*parser.GetTemplatesMap().Find("T"), {}, c.content));
  }
}

TEST(CTemplateParser, ASecondMarker)
{
  const CCalls body{"<A/>", "<TEMPLATE_INNER_CONTENT/>", "<B/>", "<TEMPLATE_INNER_CONTENT/>", "<D/>"};
  {
    // The first marker keeps its role and the second is replayed under its own name, so the replay
    // pauses once and Use() can finish it.
    SCOPED_TRACE("with a log: a warning, and an ordinary element");
    CMemMessageLog log;
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), body));
    ASSERT_EQ(1u, log.GetMessages().size());
    EXPECT_EQ(CMemMessageLog::kWarning, log.GetMessages()[0].kind);
    EXPECT_STREQ("TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE",
                 log.GetMessages()[0].text.GetString());
    EXPECT_EQ((CCalls{"<A>", "</A>", "<C>", "</C>", "<B>", "</B>", "<TEMPLATE_INNER_CONTENT>",
                      "</TEMPLATE_INNER_CONTENT>", "<D>", "</D>"}),
              Use(*parser.GetTemplatesMap().Find("T"), {}, {"<C>", "</C>"}));
  }
  {
    SCOPED_TRACE("without a log: a further marker, where the replay pauses again");
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), body));
    CRecordingElementHandler receiver;
    std::unique_ptr<IParsedTemplateInstance> paused(
      parser.GetTemplatesMap().Find("T")->Instantiate(CNamedAttributes(), receiver));
    ASSERT_NE(nullptr, paused);
    // False says that the replay stopped again: B has been written, D is still to come.
    EXPECT_FALSE(paused->Continue());
    paused.reset();
    EXPECT_EQ((CCalls{"<A>", "</A>", "<B>", "</B>"}), receiver.calls) << "deleting it drops the rest";
  }
}

TEST(CTemplateParser, ATemplateInsideABodyIsRecorded)
{
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  // The inner element is replayed like others, so its x=$p$ takes the outer template's parameter:
  // the default 1 gives way to 2. Its own start and end must pair up inside the body, or the outer
  // definition would end too early.
  ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}, {"p", "1"}}),
                     {"<TEMPLATE id=inner x=$p$>", "<TEMPLATE_INNER_CONTENT/>", "</TEMPLATE>", "<B/>"}));
  EXPECT_EQ(0, parser.GetNestingDepth());
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("inner")) << "recorded, not defined";
  CRecordingElementHandler receiver;
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("T")->Instantiate(Attributes({{"p", "2"}}), receiver))
    << "the inner template's marker does not pause the outer one";
  EXPECT_EQ((CCalls{"<TEMPLATE id=inner x=2>", "<TEMPLATE_INNER_CONTENT>", "</TEMPLATE_INNER_CONTENT>",
                    "</TEMPLATE>", "<B>", "</B>"}),
            receiver.calls);
}

TEST(CTemplateParser, EmptyBodyReplaysNothing)
{
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), {}));
  CRecordingElementHandler receiver;
  // Null here means there is nothing left to continue, not that the template failed.
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("T")->Instantiate(CNamedAttributes(), receiver));
  EXPECT_TRUE(receiver.calls.empty());
}

// What the receiver does not take is not written: a refused parameter ends
// the instance before anything is replayed, a refused attribute leaves its
// element out with its content and end, and the elements after it are
// replayed again.
TEST(CTemplateParser, AReplayWritesOnlyWhatTheReceiverTakes)
{
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}, {"d", "1"}}),
                     {"<A a=$d$>", "<B b=$p$/>", "<C/>", "</A>", "<D/>"}));
  struct SRow
  {
    // How many attributes the receiver takes before it refuses one.
    int room;
    CCalls asked;
    CCalls calls;
  };
  // The parameters are offered first, the default d and then the user's p, and the elements'
  // attributes after them. With room for two, a=1 is refused: A goes with B, C and its end, b=2 is
  // not even asked, and D follows. With room for three, b=2 is refused and B alone is missing.
  const SRow rows[] = {
    {0, {"d=1"}, {}},
    {1, {"d=1", "p=2"}, {}},
    {2, {"d=1", "p=2", "a=1"}, {"<D>", "</D>"}},
    {3, {"d=1", "p=2", "a=1", "b=2"}, {"<A a=1>", "<C>", "</C>", "</A>", "<D>", "</D>"}},
    {4, {"d=1", "p=2", "a=1", "b=2"}, {"<A a=1>", "<B b=2>", "</B>", "<C>", "</C>", "</A>", "<D>", "</D>"}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.room);
    CBoundedReceiver receiver(row.room);
    // Null in the refused rows too, so the result does not tell a replay cut short from a whole
    // one.
    EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("T")->Instantiate(Attributes({{"p", "2"}}), receiver));
    EXPECT_EQ(row.asked, receiver.asked);
    EXPECT_EQ(row.calls, receiver.calls);
  }
}

TEST(CTemplateParser, RepeatRecorderHasNoMarkerAndHandsItsTemplateOver)
{
  // With a null marker name, TEMPLATE_INNER_CONTENT is an element like others, so the replay does
  // not pause. A REPEAT within the body is recorded as well.
  CTemplateParser parser("REPEAT", nullptr, nullptr);
  ASSERT_TRUE(Define(parser, Attributes({{"id", "RepeatTemplate"}}),
                     {"<A i=$index$/>", "<TEMPLATE_INNER_CONTENT/>", "<REPEAT>", "<B/>", "</REPEAT>"}));
  // Remove() passes ownership to the caller, and a second call for the same id finds nothing.
  std::unique_ptr<IParsedTemplate> tmpl(parser.GetTemplatesMap().Remove("RepeatTemplate"));
  ASSERT_NE(nullptr, tmpl);
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Find("RepeatTemplate"));
  EXPECT_EQ(nullptr, parser.GetTemplatesMap().Remove("RepeatTemplate"));
  // The template removed above must work without the parser's own state, and for more than one
  // replay.
  parser.Clear();
  for (const char* index : {"0", "1"})
  {
    SCOPED_TRACE(index);
    CRecordingElementHandler receiver;
    EXPECT_EQ(nullptr, tmpl->Instantiate(Attributes({{"index", index}}), receiver));
    EXPECT_EQ((CCalls{std::string("<A i=") + index + ">", "</A>", "<TEMPLATE_INNER_CONTENT>",
                      "</TEMPLATE_INNER_CONTENT>", "<REPEAT>", "<B>", "</B>", "</REPEAT>"}),
              receiver.calls);
  }
}

TEST(CTemplateParser, RefusedDefinitions)
{
  struct Case
  {
    const char* what;
    CNamedAttributes definition;
    const char* message;
  };
  const Case cases[] = {
    {"no id", Attributes({{"x", "1"}}), "id attribute missing in template definition."},
    {"taken id", Attributes({{"id", "T"}}), "'T': template already defined."},
  };
  for (const Case& c : cases)
    for (const bool withLog : {true, false})
    {
      SCOPED_TRACE(std::string(c.what) + (withLog ? ", with a log" : ", without a log"));
      CMemMessageLog log;
      CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", withLog ? &log : nullptr);
      ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), {"<A/>"}));

      CNamedAttributes definition(c.definition);
      // The result depends on the log: a refused definition gives false with one and true without.
      // What shows the refusal in both cases is the count of open nodes, still 0 after an element.
      EXPECT_EQ(!withLog, parser.StartTemplate(definition));
      CNamedAttributes none;
      parser.OnElement("DROPPED", none);
      EXPECT_EQ(0, parser.GetOpenNodesCount()) << "the body is dropped";
      parser.OnEndElement("DROPPED");
      parser.EndTemplate();

      EXPECT_EQ((CCalls{"<A>", "</A>"}), Use(*parser.GetTemplatesMap().Find("T"), {})) << "the first stays";
      if (withLog)
      {
        ASSERT_EQ(1u, log.GetMessages().size());
        EXPECT_EQ(CMemMessageLog::kError, log.GetMessages()[0].kind);
        EXPECT_STREQ(c.message, log.GetMessages()[0].text.GetString());
      }
    }
}

TEST(CTemplateParser, RoundTripThroughADataObject)
{
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}, {"w", "1"}}),
                     {"<P a=$w$>", "<A/>", "<TEMPLATE_INNER_CONTENT/>", "</P>", "<B b=2/>"}));
  // An empty body must survive storing too.
  ASSERT_TRUE(Define(parser, Attributes({{"id", "U"}}), {}));
  CMemDataObject stored;
  ASSERT_TRUE(parser.GetTemplatesMap().Serialize(stored));

  CTemplateParser restored("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(restored.GetTemplatesMap().DeSerialize(stored));
  ASSERT_NE(nullptr, restored.GetTemplatesMap().Find("U"));
  IParsedTemplate* tmpl = restored.GetTemplatesMap().Find("T");
  ASSERT_NE(nullptr, tmpl);
  EXPECT_EQ(0, tmpl->GetInstantiationDepth());
  EXPECT_EQ((CCalls{"<P a=5>", "<A>", "</A>", "<TEMPLATE_INNER_CONTENT>", "</TEMPLATE_INNER_CONTENT>", "</P>",
                    "<B b=2>", "</B>"}),
            Use(*tmpl, Attributes({{"w", "5"}})))
    << "the marker comes back as an ordinary element";
}

TEST(CTemplateParser, HostileStoredForms)
{
  // A count with no items behind it must make the read fail, whether it is huge or just one too
  // many.
  CMemDataObject hugeCount;
  hugeCount.WriteInt("itemsCount", 2000000000);
  CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  EXPECT_FALSE(parser.GetTemplatesMap().DeSerialize(hugeCount));

  CMemDataObject missingItem;
  missingItem.WriteInt("itemsCount", 1);
  EXPECT_FALSE(parser.GetTemplatesMap().DeSerialize(missingItem));

  // A chain of nodes one level deeper than a stored tree may be.
  for (const int depth : {CTemplateNode::kMaxDepth, CTemplateNode::kMaxDepth + 1})
  {
    SCOPED_TRACE(depth);
    // The root is not counted: a chain of kMaxDepth nodes below it can still be read, one more
    // cannot.
    CTemplateNode root("R", CNamedAttributes());
    CTemplateNode* last = &root;
    for (int i = 0; i < depth; ++i)
    {
      auto* child = new CTemplateNode("N", CNamedAttributes());
      last->AddChild(child);
      last = child;
    }
    CMemDataObject stored;
    // Writing takes both chains; the limit applies on reading.
    ASSERT_TRUE(root.Serialize(stored));
    CTemplateNode read;
    EXPECT_EQ(depth <= CTemplateNode::kMaxDepth, read.DeSerialize(stored));
  }
}

// Uses templates the way the skin parser does, with its limit of 256 nested
// replays of one template.
class CUsingReceiver : public CRecordingElementHandler
{
public:
  explicit CUsingReceiver(IParsedTemplatesMap& templates) : m_templates(templates) {}

  bool DispatchStartElement(const char* name, CNamedAttributes& attributes) override
  {
    CRecordingElementHandler::DispatchStartElement(name, attributes);
    IParsedTemplate* tmpl = m_templates.Find(name);
    if (tmpl != nullptr)
    {
      deepest = std::max(deepest, tmpl->GetInstantiationDepth());
      // The depth is read before this use adds to it: at 255 the replay may start and makes 256,
      // at 256 it is refused.
      if (tmpl->GetInstantiationDepth() > 255)
      {
        ++refused;
        tmpl = nullptr;
      }
    }
    // One entry for each start, null where nothing is paused, so that the matching end finds its
    // own. Instantiate() calls back into this receiver, but the elements it replays have been
    // pushed and popped again before this entry is added.
    m_running.emplace_back(tmpl != nullptr ? tmpl->Instantiate(attributes, *this) : nullptr);
    return true;
  }
  bool DispatchEndElement(const char* name) override
  {
    CRecordingElementHandler::DispatchEndElement(name);
    // Taken off the stack before Continue(), which re-enters this class and pushes and pops
    // entries itself. Left in place, the entry would not be on top for the enclosing element's
    // end.
    std::unique_ptr<IParsedTemplateInstance> paused = std::move(m_running.back());
    m_running.pop_back();
    if (paused != nullptr)
      paused->Continue();
    return true;
  }

  int deepest = 0;
  int refused = 0;

private:
  // Refers to the parser's map, so the parser must outlive the receiver.
  IParsedTemplatesMap& m_templates;
  std::vector<std::unique_ptr<IParsedTemplateInstance>> m_running;
};

TEST(CTemplateParser, ATemplateUsingItselfStopsAtTheDepthLimit)
{
  // The first body uses T before its marker, so the uses nest inside Instantiate(). The second
  // does so after it, so they nest inside Continue(), reached from the end call.
  const CCalls bodies[] = {
    {"<T/>", "<TEMPLATE_INNER_CONTENT/>"},
    {"<A/>", "<TEMPLATE_INNER_CONTENT/>", "<T/>"},
  };
  for (const CCalls& body : bodies)
  {
    SCOPED_TRACE(body[0]);
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Define(parser, Attributes({{"id", "T"}}), body));
    CUsingReceiver receiver(parser.GetTemplatesMap());
    CNamedAttributes none;
    receiver.DispatchStartElement("T", none);
    receiver.DispatchEndElement("T");
    EXPECT_EQ(256, receiver.deepest);
    // Each replay uses T once, so the uses form a single chain and just the innermost is refused.
    EXPECT_EQ(1, receiver.refused);
    // The depth must return to 0, or later uses of the template would meet the limit early.
    EXPECT_EQ(0, parser.GetTemplatesMap().Find("T")->GetInstantiationDepth());
  }
}

} // namespace
