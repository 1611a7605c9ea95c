/*
 * Checks the skin parser by feeding it small XML files and comparing which element handlers ran,
 * in what order and with which attributes, what was logged and whether Parse returned true. A test
 * usually writes its text into a folder of its own, registers recording handlers for chosen names
 * and reads the calls back as strings such as "<A>" and "</A>". Parser and log live as long as the
 * test, not one parse, so the loops over case tables clear the log on each turn. For the same
 * reason some tests parse twice with one parser, to see what an earlier parse leaves behind.
 */
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/FormulaRefusal.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::CoreUtilities::CMemMessageLog;
using CCalls = std::vector<std::string>;
using Tessel::Testing::Repeat;

namespace {

// GoogleTest builds a new fixture for each test, so registered handlers, definitions, cached file
// answers and messages cannot pass from one test to another. Within one test they all stay in the
// same m_parser and m_log.
class CSkinParserTest : public ::testing::Test
{
protected:
  // Parses text as the file "skin.xml" with handlers for the names given;
  // the result of Parse is kept in m_result.
  CCalls Parse(const std::string& text, const std::vector<std::string>& starts,
               const std::vector<std::string>& ends = {}, CRecordingSettings settings = CRecordingSettings())
  {
    // The recorder is local to this call, so its calls are copied out before it goes. A name given
    // in starts alone has no recorded end, and the other way round.
    CRecordingClient client(m_parser, starts, ends, std::move(settings));
    m_result = m_parser.Parse(m_folder.Write("skin.xml", text).c_str());
    return client.calls;
  }

  CSkinFolder m_folder;
  // Declared before m_parser, which takes its address: members are built in this order and
  // destroyed in reverse, so the log outlives the parser that writes to it.
  CMemMessageLog m_log;
  CSkinParser m_parser{&m_log};
  bool m_result = false;
};

TEST_F(CSkinParserTest, DispatchesElementsToTheirHandlers)
{
  m_parser.SetRootElementName("SKIN");
  const CCalls calls = Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<SKIN version="1.7">
  <KNOB param_id="gain" image="k&#233;.png">text is ignored</KNOB>
  <UNKNOWN a="1"><KNOB/></UNKNOWN>
  <ENDONLY/>
</SKIN>)",
                             {"SKIN", "KNOB"}, {"SKIN", "KNOB", "ENDONLY"});
  EXPECT_TRUE(m_result);
  // Attributes are recorded in order of name, not as written: image comes before param_id. The
  // reference &#233; arrives as the two UTF-8 bytes C3 A9. UNKNOWN is skipped alone, so the KNOB
  // inside it is still dispatched.
  EXPECT_EQ((CCalls{"<SKIN version=1.7>", "<KNOB image=k\xC3\xA9.png param_id=gain>", "</KNOB>", "<KNOB>", "</KNOB>",
                    "</ENDONLY>", "</SKIN>"}),
            calls);
  // What counts as unknown is a missing start handler: ENDONLY is reported here although its end
  // handler ran. Both messages are information and leave the result true.
  EXPECT_EQ((CCalls{"I: Skipping 'UNKNOWN': unknown tag", "I: Skipping 'ENDONLY': unknown tag"}), Messages(m_log));
}

TEST_F(CSkinParserTest, RootCheck)
{
  // One row is one parse: the root name to demand, the file's text, and the calls, result and
  // messages it must give. The handlers are the same for all rows, so a call missing from a row
  // was held back by the root check.
  struct Case
  {
    const char* root;
    const char* text;
    CCalls calls;
    bool result;
    CCalls messages;
  };
  // A refused element loses both its start and its end call, while its children go on: under the
  // wrong root MODEL, A is still dispatched, and so is the A in the inner SKIN of the second row.
  // With a null name, A may be the root.
  const Case cases[] = {
    {"SKIN", "<MODEL><A/></MODEL>", {"<A>", "</A>"}, false, {"E: Invalid file: root element must be 'SKIN'"}},
    {"SKIN", "<SKIN><SKIN><A/></SKIN></SKIN>", {"<SKIN>", "<A>", "</A>", "</SKIN>"}, false,
     {"E: Invalid file: 'SKIN' is reserved for root element"}},
    {"", "<MODEL><SKIN/><MODEL/></MODEL>", {"<MODEL>", "<SKIN>", "</SKIN>", "<MODEL>", "</MODEL>", "</MODEL>"}, true,
     {}},
    {nullptr, "<A/>", {"<A>", "</A>"}, true, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    m_log.Clear();
    m_parser.SetRootElementName(c.root);
    // This has to come before the check of m_result, which holds the outcome of the latest parse.
    EXPECT_EQ(c.calls, Parse(c.text, {"SKIN", "MODEL", "A"}, {"SKIN", "MODEL", "A"}));
    EXPECT_EQ(c.result, m_result);
    CCalls messages = Messages(m_log);
    EXPECT_EQ(c.messages, messages);
  }
}

TEST_F(CSkinParserTest, FailingHandlersDoNotStopTheParse)
{
  // The names in the settings are those whose handlers return false. The first A fails, yet B and
  // the second A are still called; the failure shows in the result alone.
  const CCalls calls = Parse("<SKIN><A/><B/><A/></SKIN>", {"SKIN", "A", "B"}, {}, {{"A"}, false});
  EXPECT_FALSE(m_result);
  EXPECT_EQ((CCalls{"<SKIN>", "<A>", "<B>", "<A>"}), calls);
}

TEST_F(CSkinParserTest, DefinitionsOnDefinitions)
{
  // Definitions resolve in steps: BIG_KNOB to MY_KNOB to KNOB to SLIDER, the one name with a
  // handler. On the way a default is added where the element has no such attribute yet, so
  // image=big.png stays and k.png is passed over, while size=1 comes from MY_KNOB.
  const CCalls calls = Parse(R"(<SKIN>
  <VARIABLE_LIKE/>
  <DEFINE>
    <MY_KNOB base_type="KNOB" image="k.png" size="1"/>
    <BIG_KNOB base_type="MY_KNOB" image="big.png"/>
    <KNOB base_type="SLIDER"/>
    <TEMPLATE base_type="X"/>
  </DEFINE>
  <BIG_KNOB param_id="gain"/>
  <MY_KNOB image="other.png"/>
  <UNDEFINE><MY_KNOB/></UNDEFINE>
  <MY_KNOB/>
</SKIN>)",
                             {"SLIDER"}, {"SLIDER"});
  EXPECT_FALSE(m_result) << "the reserved name";
  // base_type follows the same rule and so names the nearest base, MY_KNOB for a BIG_KNOB and KNOB
  // for a MY_KNOB, not the SLIDER finally reached.
  EXPECT_EQ((CCalls{"<SLIDER base_type=MY_KNOB image=big.png param_id=gain size=1>", "</SLIDER>",
                    "<SLIDER base_type=KNOB image=other.png size=1>", "</SLIDER>"}),
            calls)
    << "the nearer definition's defaults win";
  // The last line is the MY_KNOB after UNDEFINE, by then an ordinary unknown element. TEMPLATE is
  // the one error, and it does not keep the definitions around it from working.
  EXPECT_EQ((CCalls{"I: Skipping 'SKIN': unknown tag", "I: Skipping 'VARIABLE_LIKE': unknown tag",
                    "E: TEMPLATE: you cannot redefine reserved elements. Please choose another name for your "
                    "definition",
                    "I: Skipping 'MY_KNOB': unknown tag"}),
            Messages(m_log));
}

TEST_F(CSkinParserTest, TemplatesWithInnerContent)
{
  // The flag at the end of the settings makes the recorder add "@" and the parser's current
  // element to each call.
  const CCalls calls = Parse(R"(<SKIN>
  <TEMPLATE id="PANEL" width="10">
    <BOX w="$width$" h="$height$">
      <TEMPLATE_INNER_CONTENT/>
    </BOX>
    <LABEL/>
  </TEMPLATE>
  <VAR_HOLDER/>
  <PANEL width="20"><KNOB/></PANEL>
  <PANEL/>
</SKIN>)",
                             {"BOX", "KNOB", "LABEL"}, {"BOX", "KNOB", "LABEL"}, {{}, true});
  EXPECT_TRUE(m_result);
  // The attribute given at the use beats the template's default, so w is 20 for the first PANEL
  // and 10 for the second; $height$ has no value and stays as text. The KNOB lands between the
  // start and end of BOX, in place of the marker. Having been read from the file after PANEL, it
  // is still the current element when the replay goes on with the end of BOX and with LABEL.
  EXPECT_EQ((CCalls{"<BOX h=$height$ w=20>@PANEL", "<KNOB>@KNOB", "</KNOB>@KNOB", "</BOX>@KNOB", "<LABEL>@KNOB",
                    "</LABEL>@KNOB", "<BOX h=$height$ w=10>@PANEL", "</BOX>@PANEL", "<LABEL>@PANEL",
                    "</LABEL>@PANEL"}),
            calls)
    << "the current element is the one read from the file";
}

TEST_F(CSkinParserTest, EndHandlersSeeTheLastStartedElement)
{
  // Closing an element does not move the current element back to its parent: after B and C, both
  // the end of A and that of SKIN still see C.
  const CCalls calls = Parse("<SKIN><A><B/><C/></A></SKIN>", {}, {"A", "SKIN"}, {{}, true});
  EXPECT_EQ((CCalls{"</A>@C", "</SKIN>@C"}), calls);
}

TEST_F(CSkinParserTest, Registration)
{
  // The flag is set by the probe's destructor, so it tells when the parser deletes a handler it
  // was given. It must be declared before the probe that refers to it.
  bool firstDeleted = false;
  struct CProbe : Tessel::Core::TIReturnCommand<bool>
  {
    explicit CProbe(bool& deleted) : deleted(deleted) {}
    ~CProbe() override { deleted = true; }
    bool Execute() override { return true; }
    bool& deleted;
  };
  EXPECT_TRUE(m_parser.RegisterElementEndHandler("A", new CProbe(firstDeleted)));
  bool secondDeleted = false;
  EXPECT_TRUE(m_parser.RegisterElementEndHandler("A", new CProbe(secondDeleted)));
  EXPECT_TRUE(firstDeleted) << "replaced";
  EXPECT_FALSE(secondDeleted);
  // The parser takes ownership even when it refuses: with a null name the handler is deleted
  // before the call returns false, so the caller must not delete it as well.
  bool refusedDeleted = false;
  EXPECT_FALSE(m_parser.RegisterElementEndHandler(nullptr, new CProbe(refusedDeleted)));
  EXPECT_TRUE(refusedDeleted);
  m_parser.UnregisterElementEndHandler("A");
  EXPECT_TRUE(secondDeleted);

  // A client's handler replaces a built-in one; ResetElementHandlers brings it back.
  CCalls calls = Parse("<SKIN><DEFINE><X base_type=\"Y\"/></DEFINE><X/></SKIN>", {"DEFINE", "X", "Y"});
  // With the client's handler in place nothing is stored as a definition: X inside DEFINE is
  // dispatched as an element, and the later X is not turned into Y.
  EXPECT_EQ((CCalls{"<DEFINE>", "<X base_type=Y>", "<X>"}), calls);
  m_parser.ResetElementHandlers();
  // Now X is a definition again and X itself has no recorder, so the one call is that of Y, with
  // the base_type it got from the definition.
  calls = Parse("<SKIN><DEFINE><X base_type=\"Y\"/></DEFINE><X/></SKIN>", {"Y"});
  EXPECT_EQ((CCalls{"<Y base_type=Y>"}), calls);
  // Unlike ResetElementHandlers, this leaves the built-in handlers out too, so DEFINE becomes an
  // unknown tag whose children are read like those of UNKNOWN above.
  m_parser.ClearElementHandlers();
  calls = Parse("<SKIN><DEFINE><X base_type=\"Y\"/></DEFINE><X/></SKIN>", {"X", "Y"});
  EXPECT_EQ((CCalls{"<X base_type=Y>", "<X>"}), calls) << "no DEFINE: its children are elements";
}

TEST_F(CSkinParserTest, FileExistsIsCachedUntilCleared)
{
  const std::string path = m_folder.Write("a.png", "x");
  // The same file under a second spelling, with a doubled slash. The cache goes by the text of the
  // path, so the two spellings have separate entries.
  const std::string other = m_folder.GetRoot() + "//a.png";
  EXPECT_TRUE(m_parser.FileExists(path.c_str()));
  EXPECT_FALSE(m_parser.FileExists(""));
  EXPECT_FALSE(m_parser.FileExists(nullptr));
  std::filesystem::remove(path);
  EXPECT_TRUE(m_parser.FileExists(path.c_str())) << "cached";
  EXPECT_FALSE(m_parser.FileExists(other.c_str())) << "another text is tested on its own";
  m_folder.Write("a.png", "x");
  // A negative answer is kept as well: the file is back on disk, but this spelling was tested
  // while it was gone.
  EXPECT_FALSE(m_parser.FileExists(other.c_str())) << "cached";
  // The file is removed again before the cache is cleared, so that a fresh test must answer false
  // where the stale entry said true.
  std::filesystem::remove(path);
  m_parser.ClearFileCache();
  EXPECT_FALSE(m_parser.FileExists(path.c_str()));
}

TEST_F(CSkinParserTest, ReaderMessages)
{
  struct Case
  {
    const char* what;
    const char* text;
    const char* prefix;
    bool result;
  };
  const Case cases[] = {
    {"fatal error", "<SKIN>\n<A>\n</SKIN>", "E: Fatal error line 3: ", false},
    {"warning", "<!DOCTYPE SKIN [\n\n<!ATTLIST SKIN a CDATA #IMPLIED a CDATA #IMPLIED>]>\n<SKIN/>", "W: 3: ", true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    Parse(c.text, {"SKIN", "A"}, {"SKIN", "A"});
    EXPECT_EQ(c.result, m_result);
    const CCalls messages = Messages(m_log);
    ASSERT_FALSE(messages.empty());
    // The rest of the message is the XML reader's own wording, so the comparison stops at the
    // prefix.
    EXPECT_EQ(c.prefix, messages[0].substr(0, std::string(c.prefix).size())) << messages[0];
    // 11 is the length of " (skin.xml)": a space, two brackets and eight characters of name.
    EXPECT_EQ(" (skin.xml)", messages[0].substr(messages[0].size() - 11)) << "relative to the root folder";
  }
}

TEST_F(CSkinParserTest, FileNamesAreUtf8)
{
  // The INCLUDE below names this file without its folder, so it has to be found beside the file
  // that includes it. Both the path passed to Parse and the one read from the attribute hold
  // characters outside ASCII.
  m_folder.Write("d\u00E9cor/part \u266B.xml", "<PART><A/></PART>");
  const std::string path =
    m_folder.Write("d\u00E9cor/sk\u00EFn.xml", "<SKIN><INCLUDE file=\"part \u266B.xml\"/></SKIN>");
  // The client is set up by hand because the fixture's Parse can write no other name than
  // "skin.xml".
  CRecordingClient client(m_parser, {"A"}, {});
  EXPECT_TRUE(m_parser.Parse(path.c_str()));
  EXPECT_EQ((CCalls{"<A>"}), client.calls);
}

TEST_F(CSkinParserTest, MissingFile)
{
  const std::string path = m_folder.Path("none.xml");
  EXPECT_FALSE(m_parser.Parse(path.c_str()));
  // The path appears in full, as it was passed in, unlike the reader's messages, which give it
  // relative to the root folder.
  EXPECT_EQ((CCalls{"E: " + path + ": file does not exist"}), Messages(m_log));
}

TEST_F(CSkinParserTest, PublicStateRoundTrip)
{
  // An earlier parse in another folder: if its root folder or file name were still in the state
  // saved later, the last two checks would fail.
  m_parser.Parse(m_folder.Write("skin.xml", "<SKIN/>").c_str());
  Tessel::Serialization::CMemDataObject stored;
  CMemMessageLog log;
  CSkinParser other(&log);
  {
    // A state read inside a parse is what a replaying client restores.
    struct CSave : Tessel::Core::TIArgReturnCommand<bool, const Tessel::Containers::IConstNamedAttributes&>
    {
      CSave(CSkinParser& parser, Tessel::Serialization::CMemDataObject& stored) : parser(parser), stored(stored) {}
      bool Execute(const Tessel::Containers::IConstNamedAttributes&) override
      {
        // The result of Serialize becomes the handler's result, and a handler that returns false
        // fails the parse, so a failed save shows up in the ASSERT_TRUE around Parse.
        return parser.GetPublicState().Serialize(stored);
      }
      CSkinParser& parser;
      Tessel::Serialization::CMemDataObject& stored;
    };
    m_parser.RegisterElementHandler("SKIN", new CSave(m_parser, stored));
    ASSERT_TRUE(m_parser.Parse(m_folder.Write("sub/skin.xml", "<SKIN/>").c_str()));
  }
  ASSERT_TRUE(other.GetPublicState().DeSerialize(stored));
  // The root folder is that of the file parsed, sub, and ends with a slash.
  EXPECT_EQ(m_folder.GetRoot() + "/sub/", other.GetRootFolder());
  EXPECT_EQ(m_folder.GetRoot() + "/sub/skin.xml", other.GetCurrentFile());
}

// Hostile files: each gives a logged error and a false result, and the next
// parse of a sound file is clean.
TEST_F(CSkinParserTest, HostileFiles)
{
  // 2000 levels against a limit of 512. The same number of end tags follows, so the text is well
  // formed and its depth is all there is to refuse.
  std::string deep;
  for (int i = 0; i < 2000; ++i)
    deep += "<A>";
  for (int i = 0; i < 2000; ++i)
    deep += "</A>";
  // T0 holds one A and each further template uses the one before it twice: T1 gives 2, T2 gives 4,
  // and T30 would give 2 to the power of 30, over a thousand million, from some thirty short
  // definitions. No template contains itself, so it is the count of elements that has to stop it.
  std::string doubling = "<SKIN><TEMPLATE id=\"T0\"><A/></TEMPLATE>";
  for (int i = 1; i <= 30; ++i)
    doubling += "<TEMPLATE id=\"T" + std::to_string(i) + "\"><T" + std::to_string(i - 1) + "/><T" +
                std::to_string(i - 1) + "/></TEMPLATE>";
  doubling += "<T30/></SKIN>";
  struct Case
  {
    const char* what;
    std::string text;
    const char* error;
  };
  // In the entity row, a is 10 characters and each later entity is ten of the one before: b is
  // 100, c is 1,000, and f is 1,000,000, used once in an attribute and once as text. The error
  // column is a part of the message, looked for in all that was logged.
  const Case cases[] = {
    {"malformed", "<SKIN><A b=\"1></SKIN>", "Fatal error line 1"},
    {"truncated", "<SKIN><TEMPLATE id=\"T\"><A/><TEMPLATE_INNER_CONTENT/><B/></TEMPLATE><T><C>", "Fatal error"},
    {"external entity",
     "<!DOCTYPE SKIN [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><SKIN><A>&e;</A></SKIN>",
     "External entity 'file:///etc/passwd' refused"},
    {"entity expansion bomb",
     "<!DOCTYPE SKIN [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
     "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
     "<SKIN><A v=\"&f;\">&f;</A></SKIN>",
     "skin.xml: its entities and attribute defaults could expand to more than"},
    {"entity declared after one that refers to it",
     "<!DOCTYPE SKIN [<!ENTITY a \"&b;&b;\"><!ENTITY b \"xxxxxxxxxx\">]><SKIN><A v=\"&a;\"/></SKIN>",
     "skin.xml: entity 'b' is declared after an entity that refers to it"},
    {"deep nesting", "<SKIN>" + deep + "</SKIN>", "elements nested deeper than 512 levels"},
    {"definition cycle", "<SKIN><DEFINE><X base_type=\"Y\"/><Y base_type=\"X\"/></DEFINE><X/></SKIN>",
     "'X': its definitions lead back to 'X'"},
    {"template used before its own marker",
     "<SKIN><TEMPLATE id=\"T\"><T/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T/></SKIN>", "Recursion detected: 'T"},
    {"template used after its own marker",
     "<SKIN><TEMPLATE id=\"T\"><A/><TEMPLATE_INNER_CONTENT/><T/></TEMPLATE><T/></SKIN>", "Recursion detected: 'T"},
    {"templates doubling their work", doubling, "Too many elements"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    m_parser.SetRootElementName("SKIN");
    Parse(c.text, {"A"}, {"A"});
    EXPECT_FALSE(m_result);
    const CCalls messages = Messages(m_log);
    bool found = false;
    for (const std::string& message : messages)
      found = found || message.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << (messages.empty() ? std::string("no message") : messages[0]);
    EXPECT_LT(messages.size(), 100u) << "a bounded number of messages";

    m_log.Clear();
    // The same parser reads a second file. Several rows define a template T, so T arriving here as
    // a plain element with its own start and end shows that the templates went with their parse.
    const CCalls calls = Parse("<SKIN><T/><A/></SKIN>", {"SKIN", "A", "T"}, {"SKIN", "A", "T"});
    EXPECT_TRUE(m_result);
    EXPECT_EQ((CCalls{"<SKIN>", "<T>", "</T>", "<A>", "</A>", "</SKIN>"}), calls) << "a clean next parse";
    EXPECT_TRUE(Messages(m_log).empty());
  }
}

// A handler whose allocation fails, as one does when memory runs out while
// an element is read.
class COutOfMemoryHandler : public CSkinParser::IStartHandler
{
public:
  bool Execute(const Tessel::Containers::IConstNamedAttributes&) override { throw std::bad_alloc(); }
};

// The depth and element limits, memory that runs out and a fatal error of
// the root file stop the parse where they are met, in the file that meets
// them and in those that include it: nothing after is read or dispatched,
// and the one error stands alone, kept however many errors came before it
// (past the log's quota it was the one dropped).
TEST_F(CSkinParserTest, ALimitMetStopsTheParse)
{
  // Each turn wraps the text once more, giving 600 nested B elements. That is past 512 without the
  // SKIN around them, so deep.xml meets the limit by itself when included.
  std::string deep;
  for (int i = 0; i < 600; ++i)
    deep = "<B>" + deep + "</B>";
  m_folder.Write("deep.xml", deep);
  m_folder.Write("memory.xml", "<B><M/><B/></B>");
  // Registered on the parser itself and not through the recorder, so that the handler serves every
  // row and M never shows among the calls.
  m_parser.RegisterElementHandler("M", new COutOfMemoryHandler);
  const struct
  {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
    {"too deep", "<SKIN>" + deep + "<A/></SKIN>", "E: 'B': elements nested deeper than 512 levels are not read"},
    {"too deep in an included file", R"(<SKIN><INCLUDE file="deep.xml"/><A/></SKIN>)",
     "E: 'B': elements nested deeper than 512 levels are not read"},
    {"too many elements", R"(<SKIN><REPEAT count="300000"><B/></REPEAT><A/></SKIN>)", "E: Too many elements"},
    {"out of memory", "<SKIN><M/><A/></SKIN>", "E: Out of memory"},
    {"out of memory in an included file", R"(<SKIN><INCLUDE file="memory.xml"/><A/></SKIN>)",
     "E: Out of memory"},
    {"out of memory in a replay", R"(<SKIN><TEMPLATE id="T"><M/></TEMPLATE><T/><A/></SKIN>)",
     "E: Out of memory"},
    {"a fatal error", R"(<SKIN><B/><A b="1></SKIN>)", "E: Fatal error line 1: "},
  };
  // This many errors fill the log's quota for the kind, so the error that stops the parse is the
  // first one past it.
  const int kept = CMemMessageLog::kMaxKeptOfKind;
  // Each turn a VARIABLE without its id.
  const std::string errors = "<REPEAT count=\"" + std::to_string(kept) + "\"><VARIABLE/></REPEAT>";
  for (const auto& c : cases)
  {
    for (const int before : {0, kept})
    {
      // The element limit after as many errors is the editor's test's.
      if (before > 0 && std::string(c.error) == "E: Too many elements")
        continue;
      SCOPED_TRACE(std::string(c.what) + ", errors before: " + std::to_string(before));
      m_log.Clear();
      // The row's text begins with "<SKIN>", 6 characters long. They are cut off and put back in
      // front, so that the ordinary errors fall inside the root, before the row's own content.
      const std::string text = "<SKIN>" + (before > 0 ? errors : "") + c.text.substr(6);
      const CCalls calls = Parse(text, {"SKIN", "A", "B"}, {"SKIN", "A", "B"});
      EXPECT_FALSE(m_result);
      // In each row A stands after the element that meets the limit, or is itself the broken one,
      // so a single call of it would mean that reading went on.
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "<A>"), 0);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "</SKIN>"), 0) << "no end of what stays open";
      const CCalls messages = Messages(m_log);
      ASSERT_FALSE(messages.empty());
      // With 0 errors before, the one message stands alone; with the quota full there is still
      // exactly one more, so the last error is neither dropped nor doubled.
      EXPECT_EQ(messages.size(), static_cast<std::size_t>(before + 1)) << messages.back();
      // Searching backwards from position 0 can match at the start of the text alone, so a result
      // of 0 means "begins with".
      EXPECT_EQ(messages.back().rfind(c.error, 0), 0u) << messages.back();
    }
  }
}

// What fails the parse or cuts a file of it short is told once, last, after
// the count of every kind that lost messages, however many ordinary
// messages of its own kind or of another came before it: past its kind's
// hundred the file-count bound, the recursion warning and an included
// file's fatal error were the ones only counted, and one kept within its
// quota came before another kind's count.
TEST_F(CSkinParserTest, WhatCutsAParseOrAFileShortIsToldLastAfterEveryCount)
{
  // One more than the log keeps of a kind, the smallest number that makes it lose a message and so
  // report a count.
  const int many = CMemMessageLog::kMaxKeptOfKind + 1;
  // The start tag alone; both texts built from it add their own end tag.
  const std::string repeat = "<REPEAT count=\"" + std::to_string(many) + "\">";
  // Errors: a VARIABLE without its id; warnings: a variable set again.
  const std::string errors = repeat + "<VARIABLE/></REPEAT>";
  // Put once before the repeat, where it sets v for the first time without a warning. Each turn of
  // the repeat then sets it again, which gives exactly as many warnings as turns.
  const std::string variable = "<VARIABLE id=\"v\" value=\"1\"/>";
  const std::string warnings = variable + repeat + variable + "</REPEAT>";
  m_folder.Write("a.xml", "<A/>");
  m_folder.Write("bad.xml", "<A><B></A>");
  // The padding of 1 << 14, or 16384, spaces puts the first '>' beyond the 16383 characters that
  // the expected message names.
  m_folder.Write("long.xml", "<?xml version=\"1.0\"" + std::string(1 << 14, ' ') + "?><A/>");
  struct SCase
  {
    const char* what;
    std::string content;
    bool warning;
    std::string closing;
    // After many of its kind and of another only: its files cost seconds.
    bool once = false;
  };
  const SCase cases[] = {
    {"the file-count bound",
     "<REPEAT count=\"" + std::to_string(CSkinParser::kMaxFileReads) + "\"><INCLUDE file=\"a.xml\"/></REPEAT>", false,
     m_folder.Path("a.xml") + ": one parse reads at most " + std::to_string(CSkinParser::kMaxFileReads) +
       " files; no further file is read",
     true},
    {"a template recursing too deep", R"(<TEMPLATE id="T"><T/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T/>)", true,
     "Recursion detected: 'T has been recursively instantiated more than " +
       std::to_string(CSkinParser::kMaxTemplateDepth) + " times."},
    {"an included file's fatal error", R"(<INCLUDE file="bad.xml"/><A/>)", false,
     "Fatal error line 1: expected end of tag 'B' (bad.xml)"},
    {"an included file's reader that could not start", R"(<INCLUDE file="long.xml"/><A/>)", false,
     "long.xml: its first line could not be decoded: the XML reader reads it, up to its first '>', before it knows "
     "the encoding: in ASCII (or UTF-16, UCS-4, EBCDIC) and at most 16383 characters"},
    {"the root file's fatal error", R"(<A b="1>)", false, "Fatal error line 1: "},
  };
  for (const SCase& c : cases)
  {
    for (const bool ownKind : {true, false})
    {
      if (c.once && !ownKind)
        continue;
      SCOPED_TRACE(std::string(c.what) + (ownKind ? ", after its kind and another" : ", after another kind"));
      m_log.Clear();
      // A row's own kind is that of its closing message. Flooding it tests the quota that message
      // would fall under; flooding the other kind tests the order of the message and that kind's
      // count.
      const std::string& own = c.warning ? warnings : errors;
      const std::string& other = c.warning ? errors : warnings;
      Parse("<SKIN>" + (ownKind ? own : "") + other + c.content + "</SKIN>", {"SKIN", "A", "B"}, {"SKIN", "A", "B"});
      EXPECT_FALSE(m_result);
      CCalls lines;
      // A line that stands for messages not kept is reduced to "n", since its place is tested here
      // and not its wording.
      for (const CMemMessageLog::CReportLine& line : m_log.GetReportLines(true, true, false))
        lines.push_back(line.notKept ? "n" : (line.kind == 0 ? "E: " : "W: ") + std::string(line.text.GetString()));
      // Each flooded kind fills its quota once, so there are two quotas when both are flooded. The
      // two lines more expected below are the one telling what was not kept and the closing
      // message.
      const std::size_t kept = static_cast<std::size_t>(CMemMessageLog::kMaxKeptOfKind) * (ownKind ? 2 : 1);
      // Must stop the test here if it fails: with fewer than two lines, size() - 2 would wrap
      // round and index outside the vector.
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines.size(), kept + 2) << lines.back();
      EXPECT_EQ(lines[lines.size() - 2], "n") << "every count comes before it";
      EXPECT_EQ(lines.back().rfind((c.warning ? "W: " : "E: ") + c.closing, 0), 0u) << lines.back();
    }
  }
}

// Every refusal by a bound names the bound and its figure, taken from the
// bound itself; a NUL character, which the XML reader takes for the end of
// its input and so reports as what that cut short, is named where it lies.
TEST_F(CSkinParserTest, ARefusalTellsItsReason)
{
  // Half the limit in pairs of characters plus the leading "1": an even limit of 10 would give 1 +
  // 5 * 2 = 11, one too many.
  const std::string tooLong = "1" + Repeat("+1", static_cast<int>(CFormulaSyntaxTree::kMaxLength) / 2);
  // 1,000 terms without a single bracket. The formula is refused as too deep, a different reason
  // from that of the brackets below, which go one level past their own limit.
  const std::string chained = "1" + Repeat("+1", 999);
  const std::string nested = Repeat("(", CFormulaSyntaxTree::kMaxNesting + 1) + "1" +
                             Repeat(")", CFormulaSyntaxTree::kMaxNesting + 1);
  const auto variable = [](const std::string& formula) {
    return "<SKIN><VARIABLE id=\"v\" formula=\"" + formula + "\"/></SKIN>";
  };
  // The message quotes the first 64 characters of the formula and then "...", so a long formula
  // does not fill the log.
  const auto invalid = [](const std::string& where, const std::string& formula, EFormulaRefusal refusal) {
    return "E: " + where + "'" + formula.substr(0, 64) + "...' is an invalid formula. " +
           DescribeFormulaRefusal(refusal).GetString();
  };
  // The line is used twice: the reader's error and the NUL character are expected on the same
  // line.
  const auto nulAt = [](const std::string& error, int line, int column) {
    return "E: Fatal error line " + std::to_string(line) + ": " + error + " (skin.xml); the file holds a NUL " +
           "character at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ", which XML does not allow: the reader takes it for the end of the file";
  };
  // X0 rests on X1, X1 on X2 and so on, well past the limit. The message must name the element at
  // limit + 1: with a limit of 3 that is X4, although the chain runs on to X8.
  std::string definitions;
  for (int i = 0; i < CSkinParser::kMaxDefinitionChain + 5; ++i)
    definitions += "<X" + std::to_string(i) + " base_type=\"X" + std::to_string(i + 1) + "\"/>";
  struct SCase
  {
    const char* what;
    std::string text;
    CCalls messages;
  };
  const SCase cases[] = {
    {"a formula one character too long", variable(tooLong), {invalid("v:", tooLong, EFormulaRefusal::kTooLong)}},
    {"a formula of 1,000 terms", variable(chained), {invalid("v:", chained, EFormulaRefusal::kTooDeep)}},
    {"a repeat's count nested one level too deep", "<SKIN><REPEAT count=\"" + nested + "\"/></SKIN>",
     {invalid("Line 1:", nested, EFormulaRefusal::kNestedTooDeep)}},
    {"a chain of definitions one too long",
     "<SKIN><DEFINE>" + definitions + "</DEFINE><X0/></SKIN>",
     {"E: 'X0': its chain of definitions is longer than " + std::to_string(CSkinParser::kMaxDefinitionChain) +
      ", at 'X" + std::to_string(CSkinParser::kMaxDefinitionChain + 1) + "'; the element is not read"}},
    {"a NUL byte in a comment", std::string("<SKIN><!-- a \0 b --><A/></SKIN>", 31),
     {nulAt("unterminated comment", 1, 14)}},
    {"a NUL character in a comment of a UTF-16 file, after lines ended by CR LF and CR",
     Utf16(std::string("<SKIN>\r\n<A/>\r<!-- \0 --></SKIN>", 30)), {nulAt("unterminated comment", 3, 6)}},
    {"a NUL byte in an attribute", std::string("<SKIN a=\"x\0y\"><A/></SKIN>", 25),
     {nulAt("unexpected end of input", 1, 11)}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    Parse(c.text, {"SKIN", "A"}, {"SKIN", "A"});
    EXPECT_FALSE(m_result);
    EXPECT_EQ(Messages(m_log), c.messages);
  }

  // An error of its own before a NUL character is told as it is.
  m_log.Clear();
  Parse(std::string("<SKIN><A></B></SKIN>\n<!-- \0 -->", 31), {"SKIN", "A"}, {"SKIN", "A"});
  const CCalls messages = Messages(m_log);
  ASSERT_EQ(messages.size(), 1u) << messages.back();
  EXPECT_EQ(messages[0].find("NUL"), std::string::npos) << messages[0];
}

TEST_F(CSkinParserTest, AnExternalDTDIsNotRead)
{
  m_folder.Write("x.dtd", "<!ENTITY e \"leak\">");
  const CCalls calls = Parse("<!DOCTYPE SKIN SYSTEM \"x.dtd\"><SKIN><A v=\"&e;\"/></SKIN>", {"A"});
  // The entity e is declared in x.dtd alone, so v comes out empty. Had that file been read, the
  // call would be "<A v=leak>".
  EXPECT_EQ((CCalls{"<A v=>"}), calls);
}

TEST_F(CSkinParserTest, DefinitionBodiesEndOnlyAtTheirOwnEnd)
{
  // While the replay of template T is paused at its marker, two other elements named T open and
  // close, one in DEFINE and one in UNDEFINE. The replay must go on with B at the end of the outer
  // T and not at either of those.
  const CCalls calls = Parse(R"(<SKIN>
  <TEMPLATE id="T"><A/><TEMPLATE_INNER_CONTENT/><B/></TEMPLATE>
  <T>
    <DEFINE><T base_type="X"/><DEFINE_LIKE base_type="X"><NESTED base_type="X"/></DEFINE_LIKE></DEFINE>
    <UNDEFINE><T/><REPEAT_LIKE/></UNDEFINE>
    <C/>
  </T>
  <NESTED/>
</SKIN>)",
                             {"A", "B", "C", "X"}, {"A", "B", "C", "X"});
  EXPECT_TRUE(m_result);
  // The last two calls come from NESTED: although it lies a level deeper, inside DEFINE_LIKE, it
  // was stored as a definition too.
  EXPECT_EQ((CCalls{"<A>", "</A>", "<C>", "</C>", "<B>", "</B>", "<X base_type=X>", "</X>"}), calls)
    << "the definition named like the template neither ends DEFINE nor pops the template's replay";
}

TEST_F(CSkinParserTest, RefusedStartsSwallowTheirEnds)
{
  m_parser.SetRootElementName("SKIN");
  const CCalls calls = Parse(R"(<SKIN>
  <DEFINE><TEMPLATE base_type="X"><Y base_type="Z"/></TEMPLATE></DEFINE>
  <SKIN><A/></SKIN>
  <Y/>
</SKIN>)",
                             {"A", "Z"}, {"A", "Z", "TEMPLATE", "SKIN"});
  EXPECT_FALSE(m_result);
  // The Y inside the refused TEMPLATE is still defined, so it arrives as Z. Both refused names
  // have end handlers registered, and the single "</SKIN>" is that of the root.
  EXPECT_EQ((CCalls{"<A>", "</A>", "<Z base_type=Z>", "</Z>", "</SKIN>"}), calls)
    << "neither the refused TEMPLATE's nor the refused SKIN's end handler runs";
}

TEST_F(CSkinParserTest, AParseThatEndedEarlyLeavesNothingBehind)
{
  m_parser.SetRootElementName("SKIN");
  // The file ends inside a template's use and a template body: the paused
  // replay refers to a template that the next parse no longer has.
  Parse("<SKIN><TEMPLATE id=\"T\"><A/><TEMPLATE_INNER_CONTENT/><B/></TEMPLATE><T><TEMPLATE id=\"U\"><A/>", {"A"});
  EXPECT_FALSE(m_result);
  m_log.Clear();
  // T and U have end handlers but no templates now, so each gives its own end call. A template T
  // left over would show as extra calls of A and B, and a body of U still open would swallow what
  // follows.
  const CCalls calls = Parse("<SKIN><T/><U/><A/></SKIN>", {"A", "B"}, {"A", "B", "T", "U"});
  EXPECT_TRUE(m_result);
  EXPECT_EQ((CCalls{"</T>", "</U>", "<A>", "</A>"}), calls);
}

} // namespace
