/*
 * Runs the skin parser over small files in a temporary folder and checks what its preprocessing
 * stage hands on to element handlers: variables, repeats, templates, definitions, includes, script
 * elements and recorded content. The fixture writes the text to disk, parses it with recording
 * handlers and keeps the result and the log for the test to compare. Most cases go on past an
 * error to a later element, since a refused construct makes the parse fail without ending it.
 * Further tests call the parser's attribute helpers for integers and paths directly.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Serialization/CMemDataObject.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Containers::CNamedAttributes;
using Tessel::CoreUtilities::CMemMessageLog;
using CCalls = std::vector<std::string>;

namespace {

// Gives each test its own folder, log and parser. Within one test the parser is used for several
// parses, so handlers registered by the test itself stay in place from one Parse to the next.
class CPreprocessorTest : public ::testing::Test
{
protected:
  // Parses the text as "skin.xml" with start handlers for E and F that
  // record their attributes; the log's messages go to m_messages.
  CCalls Parse(const std::string& text, const std::vector<std::string>& ends = {})
  {
    // The log is emptied first so that m_messages holds this parse's messages and none from an
    // earlier one.
    m_log.Clear();
    CRecordingClient client(m_parser, {"E", "F"}, ends);
    // The text goes through a real file because includes are looked up relative to the folder of
    // the parsed file.
    m_result = m_parser.Parse(m_folder.Write("skin.xml", text).c_str());
    m_messages = Messages(m_log);
    return client.calls;
  }

  // A skin, what its handlers get, its result, and its errors and warnings.
  struct CCase
  {
    const char* what;
    std::string text;
    CCalls calls;
    bool result;
    CCalls messages;
  };

  // Takes the table by reference to an array, so its length is deduced and rows can be added
  // without keeping a count.
  template <std::size_t N>
  void Check(const CCase (&cases)[N])
  {
    for (const CCase& c : cases)
    {
      SCOPED_TRACE(c.what);
      // Parse has to run before the two checks that follow, because it is what fills m_result and
      // m_messages.
      EXPECT_EQ(c.calls, Parse(c.text));
      EXPECT_EQ(c.result, m_result);
      CCalls messages;
      // Informational messages are dropped: the root S has no handler, so a parse would otherwise
      // add "Skipping 'S': unknown tag" to what each row expects.
      for (const std::string& message : m_messages)
        if (message.rfind("I: ", 0) != 0)
          messages.push_back(message);
      EXPECT_EQ(c.messages, messages);
    }
  }

  CSkinFolder m_folder;
  CMemMessageLog m_log;
  // The parser is given the address of m_log, so the log must be declared before it: members are
  // built in this order and destroyed in reverse.
  CSkinParser m_parser{&m_log};
  bool m_result = false;
  CCalls m_messages;
};

TEST_F(CPreprocessorTest, Variables)
{
  // Names are case-sensitive and an unknown one stays as written, hence y=$W$. Formula results are
  // floats: 1/3 prints as 0.33333334327. An invalid formula fails the parse but leaves the old
  // value, so w is still 1. Redefining always takes effect; override="true" only silences the
  // warning. A local variable that meets an existing name overwrites it for good: after P ends, l
  // is unknown again while g stays H.
  const CCase cases[] = {
    {"a value", R"(<S><VARIABLE id="w" value="3"/><E x="$w$0" y="$W$"/></S>)", {"<E x=30 y=$W$>"}, true, {}},
    {"formulas",
     R"(<S><VARIABLE id="a" formula="6/2"/><VARIABLE id="b" formula="1/4"/><VARIABLE id="c" formula="1/3"/>
        <VARIABLE id="d" formula="-2*3"/><VARIABLE id="e" formula="10^20"/><E v="$a$ $b$ $c$ $d$ $e$"/></S>)",
     {"<E v=3 0.25 0.33333334327 -6 1.00000002e+20>"},
     true,
     {}},
    {"no value", R"(<S><VARIABLE id="w"/><E x="[$w$]"/></S>)", {"<E x=[]>"}, true, {}},
    {"redefinition",
     R"(<S><VARIABLE id="w" value="1"/><VARIABLE id="w" value="2"/><E x="$w$"/>
        <VARIABLE id="w" value="3" override="true"/><E x="$w$"/></S>)",
     {"<E x=2>", "<E x=3>"},
     true,
     {"W: w variable already in use. New definition will overwrite previous one."}},
    {"invalid formulas",
     R"(<S><VARIABLE id="w" value="1"/><VARIABLE id="w" formula="2*" override="true"/>
        <VARIABLE id="w" formula="0/0" override="true"/><E x="$w$"/></S>)",
     {"<E x=1>"},
     false,
     {"E: w:'2*' is an invalid formula.", "E: w:'0/0' is an invalid formula."}},
    {"no id", R"(<S><VARIABLE value="1"/><LOCAL_VARIABLE id="" value="1"/></S>)", {}, false,
     {"E: mandatory id for VARIABLE attribute empty or missing",
      "E: mandatory id for VARIABLE attribute empty or missing"}},
    {"variables in a definition are taken when it is made",
     R"(<S><VARIABLE id="w" value="1"/><DEFINE><D base_type="E" x="$w$"/></DEFINE>
        <VARIABLE id="w" value="2" override="true"/><D y="$w$"/></S>)",
     {"<E base_type=E x=1 y=2>"},
     true,
     {}},
    {"local variables end with their element",
     R"(<S><VARIABLE id="g" value="G"/>
        <P><LOCAL_VARIABLE id="l" value="L"/><LOCAL_VARIABLE id="g" value="H"/><E x="$l$$g$"/></P>
        <E x="$l$$g$"/></S>)",
     {"<E x=LH>", "<E x=$l$H>"},
     true,
     {"W: g variable already in use. New definition will overwrite previous one."}},
    {"a local variable in a repeated body lives one iteration",
     R"(<S><REPEAT count="2"><LOCAL_VARIABLE id="l" value="$index$"/><E x="$l$"/></REPEAT><E x="$l$"/></S>)",
     {"<E x=0>", "<E x=1>", "<E x=$l$>"},
     true,
     {}},
  };
  Check(cases);
}

TEST_F(CPreprocessorTest, Repeat)
{
  // Counting starts at 0 unless start says otherwise, and fractions are cut off: " 3.7" starts at
  // 3. An empty entry in an index list is an iteration of its own, so "a;b;;c" gives four. An
  // entirely empty list falls back to count, though the warning still claims an override. The
  // index is counted beyond the int range, so the step after 2147483647 is 2147483648 and does not
  // wrap to a negative number.
  const CCase cases[] = {
    {"count and start", R"(<S><REPEAT count="3" start="1"><E i="$index$"/></REPEAT></S>)",
     {"<E i=1>", "<E i=2>", "<E i=3>"}, true, {}},
    {"no count", R"(<S><REPEAT><E/></REPEAT><REPEAT count="0"><E/></REPEAT><REPEAT count="-2"><E/></REPEAT></S>)", {},
     true, {}},
    {"index list", R"(<S><REPEAT index_list="a;b;;c" index_name="k"><E i="[$k$]"/></REPEAT></S>)",
     {"<E i=[a]>", "<E i=[b]>", "<E i=[]>", "<E i=[c]>"}, true, {}},
    {"index list and count", R"(<S><REPEAT index_list="x;y" count="5"><E i="$index$"/></REPEAT></S>)",
     {"<E i=x>", "<E i=y>"}, true, {"W: REPEAT: index_list attribute overrides count attribute"}},
    {"empty index list and count", R"(<S><REPEAT index_list="" count="2"><E i="$index$"/></REPEAT></S>)",
     {"<E i=0>", "<E i=1>"}, true, {"W: REPEAT: index_list attribute overrides count attribute"}},
    {"formulas", R"(<S><REPEAT count="2*2" start=" 3.7"><E i="$index$"/></REPEAT></S>)",
     {"<E i=3>", "<E i=4>", "<E i=5>", "<E i=6>"}, true, {}},
    {"invalid count", "<S>\n\n<REPEAT count=\"lots\" start=\"0/0\"><E/></REPEAT>\n<E/></S>", {"<E>"}, false,
     {"E: Line 3:'lots' is an invalid formula.", "E: Line 3:'0/0' is an invalid formula."}},
    {"nested, with two index names",
     R"(<S><REPEAT count="2"><REPEAT count="2" index_name="j"><E v="$index$$j$"/></REPEAT></REPEAT></S>)",
     {"<E v=00>", "<E v=01>", "<E v=10>", "<E v=11>"}, true, {}},
    {"a start near the int range's end", R"(<S><REPEAT count="2" start="2147483647"><E i="$index$"/></REPEAT></S>)",
     {"<E i=2147483647>", "<E i=2147483648>"}, true, {}},
    {"inside a template",
     R"(<S><TEMPLATE id="T" n="1"><REPEAT count="$n$"><E i="$index$"/></REPEAT></TEMPLATE><T n="2"/><T/></S>)",
     {"<E i=0>", "<E i=1>", "<E i=0>"}, true, {}},
  };
  Check(cases);
}

TEST_F(CPreprocessorTest, EndlessRepeatsMeetTheElementBudget)
{
  // The first repeat has no content at all, which shows that iterations use up the budget even
  // when they produce no element. The second reaches its huge total, 1000 times 10^9, only through
  // nesting.
  for (const char* text : {R"(<S><REPEAT count="2147483647"/></S>)", R"(<S><REPEAT count="1000"><REPEAT count="10^9"><E/></REPEAT></REPEAT></S>)"})
  {
    SCOPED_TRACE(text);
    Parse(text);
    EXPECT_FALSE(m_result);
    ASSERT_FALSE(m_messages.empty());
    // A position of 0 means that the message starts with this text. Looking at the last message
    // also checks that nothing more was reported once the budget ran out.
    EXPECT_EQ(0u, m_messages.back().find("E: Too many elements")) << m_messages.back();
  }
}

TEST_F(CPreprocessorTest, SubstitutionThatGrowsWithoutBoundIsRefused)
{
  // Each variable is the one before it written twice, so v20 would come to 16 * 2^20 = 16777216
  // characters from a file of a few lines. v16, at 16 * 2^16 = 1048576, is the last that fits the
  // limit.
  std::string text = "<S><VARIABLE id=\"v0\" value=\"0123456789abcdef\"/>";
  for (int i = 1; i <= 20; ++i)
    text += "<VARIABLE id=\"v" + std::to_string(i) + "\" value=\"$v" + std::to_string(i - 1) + "$$v" +
            std::to_string(i - 1) + "$\"/>";
  text += "<E x=\"$v20$\"/></S>";
  const CCalls calls = Parse(text);
  EXPECT_FALSE(m_result);
  // The element still reaches its handler once, though the parse fails. Its size bound shows that
  // a refused substitution does not leave a huge partial result behind.
  ASSERT_EQ(1u, calls.size());
  EXPECT_LT(calls[0].size(), 1000u) << "what reaches the handler is what the file wrote, not its expansion";
  bool refused = false;
  for (const std::string& message : m_messages)
    refused = refused || message.find("would grow past 1048576 characters") != std::string::npos;
  EXPECT_TRUE(refused);
}

// Reads the attribute "value" by name, as element handlers read theirs.
class CValueReader : public Tessel::Core::TIArgReturnCommand<bool, const Tessel::Containers::IConstNamedAttributes&>
{
public:
  // Only a reference to the list is kept, so the list must be alive whenever the parser calls this
  // handler.
  explicit CValueReader(CCalls& values) : m_values(values) {}
  bool Execute(const Tessel::Containers::IConstNamedAttributes& attributes) override
  {
    const char* value = attributes.GetValue("value");
    // An attribute that the lookup misses is recorded under a marker, so it shows up in the
    // comparison and is not mistaken for an empty value.
    m_values.push_back(value != nullptr ? value : "(absent)");
    return true;
  }

private:
  CCalls& m_values;
};

// Attributes n0="0" n1="1" ... of count names.
std::string Filler(const char* prefix, std::size_t count)
{
  std::string text;
  // Each attribute starts with a space, so the result can follow a tag name directly: Filler("a",
  // 2) gives a0="0" a1="1" after the leading space.
  for (std::size_t i = 0; i < count; ++i)
    text += " " + std::string(prefix) + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return text;
}

// Elements of many attributes, whose sets index them by name, read the value
// that substitution set, wherever the substitution happened; a variable
// redefined among many is read as redefined.
TEST_F(CPreprocessorTest, ManyAttributesReadTheirSubstitutedValues)
{
  // Taken from the class's own constant so that the cases stay on both sides of the threshold if
  // it changes: many - 2 fillers plus "value" make many - 1 attributes, while the full filler plus
  // "value" makes many + 1.
  const std::size_t many = CNamedAttributes::kIndexedFrom;
  const std::string filler = Filler("a", many);
  const std::string variable = R"(<VARIABLE id="v" value="abc"/>)";
  // v is defined first as "old", then pushed among many other variables and redefined at the end.
  // A lookup that still found the first definition would read "old".
  std::string variables = R"(<VARIABLE id="v" value="old"/>)";
  for (std::size_t i = 0; i < many; ++i)
    variables += "<VARIABLE id=\"w" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>";
  variables += R"(<VARIABLE id="v" value="abc" override="true"/>)";
  struct Case
  {
    const char* what;
    std::string body;
    // How many times the V handler must run: once for each V element, and twice where a repeat
    // doubles it.
    std::size_t reads;
  };
  const Case cases[] = {
    {"a few attributes", variable + "<V" + Filler("a", many - 2) + R"( value="$v$"/>)", 1},
    {"many attributes", variable + "<V" + filler + R"( value="$v$"/>)", 1},
    {"many variables, one redefined", variables + R"(<V value="$v$"/>)", 1},
    {"through a definition", variable + "<DEFINE><D base_type=\"V\"" + filler + R"(/></DEFINE><D value="$v$"/>)", 1},
    {"in a template's body", variable + "<TEMPLATE id=\"T\"><V" + filler + R"( value="$v$"/></TEMPLATE><T/>)", 1},
    {"in a template's parameters",
     variable + "<TEMPLATE id=\"T\"" + filler + R"( value="x"><V value="$value$"/></TEMPLATE><T)" + filler +
       R"( value="$v$"/>)",
     1},
    {"in a repeat", variable + "<REPEAT count=\"2\"><V" + filler + R"( value="$v$"/></REPEAT>)", 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    CCalls values;
    // Registered anew in each round, because the reader must write to this round's list.
    m_parser.RegisterElementHandler("V", new CValueReader(values));
    Parse("<S>" + c.body + "</S>");
    EXPECT_TRUE(m_result);
    // Builds a list of as many copies of "abc" as reads are expected, so both the number of calls
    // and each value are checked.
    EXPECT_EQ(CCalls(c.reads, "abc"), values);
  }
}

TEST_F(CPreprocessorTest, Includes)
{
  // a.xml lies in parts and yet names b.xml as "parts/b.xml", because paths count from the root
  // folder of the parse and not from the including file. The file in parts/parts is a decoy that
  // is read only if that rule breaks.
  m_folder.Write("parts/a.xml", R"(<A><E from="a"/><INCLUDE file="parts/b.xml"/><E from="a, after b"/></A>)");
  m_folder.Write("parts/b.xml", R"(<B><E from="b"/></B>)");
  m_folder.Write("parts/parts/b.xml", R"(<B><E from="the included file's folder"/></B>)");
  m_folder.Write("once.xml", R"(<O><E from="once"/></O>)");
  // once.xml is read twice: by the first INCLUDE_ONCE and by the plain INCLUDE, which does not
  // care that the file was read before. The second INCLUDE_ONCE adds nothing. The closing F shows
  // that the missing file did not stop the parse.
  const CCalls calls = Parse(R"(<S>
  <INCLUDE file="parts/a.xml"/>
  <INCLUDE_ONCE file="once.xml"/>
  <INCLUDE_ONCE file="once.xml"/>
  <INCLUDE file="once.xml"/>
  <INCLUDE_ONCE file="missing.xml"/>
  <INCLUDE_ONCE file="missing.xml"/>
  <F/>
</S>)");
  EXPECT_FALSE(m_result) << "the missing file";
  EXPECT_EQ((CCalls{"<E from=a>", "<E from=b>", "<E from=a, after b>", "<E from=once>", "<E from=once>", "<F>"}), calls);
  CCalls errors;
  for (const std::string& message : m_messages)
    if (message.rfind("E: ", 0) == 0)
      errors.push_back(message);
  EXPECT_EQ((CCalls{"E: " + m_folder.GetRoot() + "/missing.xml: file does not exist"}), errors)
    << "a missing INCLUDE_ONCE is tried once";
}

// A folder is no file: an include of one is reported like a missing file,
// and the parse reads on.
TEST_F(CPreprocessorTest, AnIncludeOfAFolderIsAMissingFile)
{
  m_folder.Write("parts/a.xml", R"(<A><E from="a"/></A>)");
  // The empty name and "." stand for the root folder itself, "parts" and "parts/" for a folder
  // below it. With both elements that makes eight combinations.
  for (const char* element : {"INCLUDE", "INCLUDE_ONCE"})
    for (const char* file : {"", ".", "parts", "parts/"})
    {
      SCOPED_TRACE(std::string(element) + " file=\"" + file + "\"");
      const CCalls calls =
        Parse(std::string("<S><") + element + " file=\"" + file + "\"/><INCLUDE file=\"parts/a.xml\"/><F/></S>");
      EXPECT_FALSE(m_result);
      EXPECT_EQ((CCalls{"<E from=a>", "<F>"}), calls);
      CCalls errors;
      for (const std::string& message : m_messages)
        if (message.rfind("E: ", 0) == 0)
          errors.push_back(message);
      // Fatal, because the next line reads the first entry, which an empty list does not have.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(": file does not exist"), std::string::npos) << errors[0];
    }
}

// Records the current file and, through an invalid formula, the locator's
// line.
class CFileProbe : public Tessel::Core::TIArgReturnCommand<bool, const Tessel::Containers::IConstNamedAttributes&>
{
public:
  CFileProbe(CSkinParser& parser, CCalls& calls) : m_parser(parser), m_calls(calls) {}
  bool Execute(const Tessel::Containers::IConstNamedAttributes& attributes) override
  {
    int ignored = 0;
    // The returned success is ignored on purpose. Given an attribute such as "?", the call logs an
    // error that contains the current line, and that message is the measurement.
    m_parser.GetIntOrFormulaAttribute(attributes, "line", ignored);
    const std::string file = m_parser.GetCurrentFile();
    // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole name
    // is kept.
    m_calls.push_back(file.substr(file.rfind('/') + 1));
    return true;
  }

private:
  CSkinParser& m_parser;
  CCalls& m_calls;
};

TEST_F(CPreprocessorTest, ANestedFileLeavesTheIncludingFileAsItWas)
{
  m_folder.Write("inner.xml", "<I>\n<P line=\"?\"/>\n</I>");
  CCalls files;
  m_parser.RegisterElementHandler("P", new CFileProbe(m_parser, files));
  Parse("<S>\n\n\n\n<P line=\"?\"/><INCLUDE file=\"inner.xml\"/>\n<P line=\"?\"/>\n</S>");
  EXPECT_EQ((CCalls{"skin.xml", "inner.xml", "skin.xml"}), files);
  EXPECT_EQ((CCalls{"I: Skipping 'S': unknown tag", "E: Line 5:'?' is an invalid formula.",
                    "I: Skipping 'I': unknown tag", "E: Line 2:'?' is an invalid formula.",
                    "E: Line 6:'?' is an invalid formula."}),
            m_messages);
}

TEST_F(CPreprocessorTest, AnIncludedFileMayNotUseTheRootElement)
{
  // Uses the name that is about to be reserved as its own outermost element.
  m_folder.Write("part.xml", R"(<S><E n="inside"/></S>)");
  m_parser.SetRootElementName("S");
  // Asking for the ends of S as well makes a stray end visible. If the refused inner element let
  // its end through, "</S>" would be recorded twice.
  const CCalls calls = Parse(R"(<S><INCLUDE file="part.xml"/></S>)", {"S"});
  m_parser.SetRootElementName(nullptr);
  EXPECT_FALSE(m_result);
  EXPECT_EQ((CCalls{"<E n=inside>", "</S>"}), calls)
    << "the refused element's content is read and its end swallowed: one end, the root's";
  EXPECT_EQ((CCalls{"I: Skipping 'S': unknown tag", "E: Invalid file: 'S' is reserved for root element"}), m_messages);
}

TEST_F(CPreprocessorTest, AnIncludedFileThatEndsEarlyClosesWhatItOpened)
{
  // Both files stop with elements still open: this one inside a template that is being recorded,
  // the next inside a repeat and an element with a local variable. Each must be unwound before the
  // including file goes on.
  m_folder.Write("broken.xml", R"(<X><TEMPLATE id="T"><E n="recorded"/>)");
  m_folder.Write("open.xml", R"(<X><P><LOCAL_VARIABLE id="l" value="1"/><REPEAT count="2"><E/>)");
  // $l$ stays as written because the local variable ended with the P that was closed for open.xml.
  // The T at the end replays the one element recorded before broken.xml stopped. The E inside the
  // unfinished repeat is never handed on.
  const CCalls calls = Parse(R"(<S><INCLUDE file="broken.xml"/><INCLUDE file="open.xml"/><E n="after$l$"/><T/></S>)");
  EXPECT_FALSE(m_result);
  EXPECT_EQ((CCalls{"<E n=after$l$>", "<E n=recorded>"}), calls)
    << "the rest of the including file is read, not recorded; the template keeps what it recorded";
}

TEST_F(CPreprocessorTest, IncludeCyclesAndDepthAreRefused)
{
  // Four shapes of nesting: a file that includes itself, two that include each other, one that
  // includes itself through INCLUDE_ONCE, and a chain with no cycle that is simply too deep.
  m_folder.Write("self.xml", R"(<X><E n="self"/><INCLUDE file="self.xml"/></X>)");
  m_folder.Write("ping.xml", R"(<X><E n="ping"/><INCLUDE file="pong.xml"/></X>)");
  m_folder.Write("pong.xml", R"(<X><E n="pong"/><INCLUDE file="ping.xml"/></X>)");
  m_folder.Write("once.xml", R"(<X><E n="once"/><INCLUDE_ONCE file="once.xml"/></X>)");
  for (int i = 0; i < 40; ++i)
    m_folder.Write("chain" + std::to_string(i) + ".xml",
                   "<X><INCLUDE file=\"chain" + std::to_string(i + 1) + ".xml\"/></X>");
  // Lies beyond the permitted depth, so its element must not turn up in the calls of the
  // chain0.xml case.
  m_folder.Write("chain40.xml", "<X><E n=\"end of the chain\"/></X>");
  struct Case
  {
    const char* file;
    CCalls calls;
    const char* error;
  };
  // The contents of the files read before the refusal still reach the handlers, and F shows that
  // the outer file is read to its end. For ping.xml the cycle is noticed on the way back from
  // pong.xml, so each name appears once.
  const Case cases[] = {
    {"self.xml", {"<E n=self>", "<F>"}, "self.xml: the file is already being read"},
    {"ping.xml", {"<E n=ping>", "<E n=pong>", "<F>"}, "ping.xml: the file is already being read"},
    {"chain0.xml", {"<F>"}, "more than 32 deep"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.calls, Parse(std::string("<S><INCLUDE file=\"") + c.file + "\"/><F/></S>"));
    EXPECT_FALSE(m_result);
    bool found = false;
    for (const std::string& message : m_messages)
      found = found || (message.rfind("E: ", 0) == 0 && message.find(c.error) != std::string::npos);
    EXPECT_TRUE(found);
  }
  EXPECT_EQ((CCalls{"<E n=once>", "<F>"}), Parse("<S><INCLUDE_ONCE file=\"once.xml\"/><F/></S>"));
  EXPECT_TRUE(m_result) << "a file including itself once is read once";

  // Each level includes the next twice: 2^20 reads without a bound.
  for (int i = 0; i < 20; ++i)
    m_folder.Write("twice" + std::to_string(i) + ".xml", "<X><INCLUDE file=\"twice" + std::to_string(i + 1) +
                                                           ".xml\"/><INCLUDE file=\"twice" + std::to_string(i + 1) +
                                                           ".xml\"/></X>");
  m_folder.Write("twice20.xml", "<X/>");
  // The nesting is only 21 files deep, within the limit of 32, and has no cycle, so the total
  // number of files read is what has to stop it.
  Parse("<S><INCLUDE file=\"twice0.xml\"/><F/></S>");
  EXPECT_FALSE(m_result);
  // Counts the refusals, because the message must come once for the parse and not once for each
  // include that is turned down after the limit.
  int refused = 0;
  for (const std::string& message : m_messages)
    refused += message.find("one parse reads at most 4096 files") != std::string::npos ? 1 : 0;
  EXPECT_EQ(1, refused);
}

TEST_F(CPreprocessorTest, Script)
{
  // A script with a src is only warned about: the parse succeeds and the E after it is handled.
  // Without src the element is an error and the parse fails.
  EXPECT_TRUE(Parse(R"(<S><SCRIPT src="a.js"/><E/></S>)").size() == 1);
  EXPECT_TRUE(m_result);
  EXPECT_EQ((CCalls{"I: Skipping 'S': unknown tag", "W: SCRIPT: current engine does not supports scripts."}),
            m_messages);
  Parse(R"(<S><SCRIPT/></S>)");
  EXPECT_FALSE(m_result);
  EXPECT_EQ((CCalls{"I: Skipping 'S': unknown tag", "E: SCRIPT: missing mandatory src attribute."}), m_messages);
}

// A collection-like client: COLLECTION records its content and keeps it.
class CCollectionClient
{
public:
  // Both handlers hold a reference to this object, so it must stay at its address, and alive, for
  // as long as the parser may meet a COLLECTION.
  explicit CCollectionClient(CSkinParser& parser) : m_parser(parser)
  {
    parser.RegisterElementHandler("COLLECTION", new CStart(*this));
    parser.RegisterElementEndHandler("COLLECTION", new CEnd(*this));
  }

  // Lent to the parser by address from the start of the recording to its end, so it has to be a
  // member and not a local of the start handler.
  CNamedAttributes attributes;
  // Filled in by StopRecordingContent; the test compares it with the address of attributes to see
  // that the same object comes back.
  CNamedAttributes* handedBack = nullptr;
  std::unique_ptr<IParsedTemplate> content;

private:
  struct CStart : Tessel::Core::TIArgReturnCommand<bool, const Tessel::Containers::IConstNamedAttributes&>
  {
    explicit CStart(CCollectionClient& client) : client(client) {}
    bool Execute(const Tessel::Containers::IConstNamedAttributes& given) override
    {
      // Copies the values first, since the recording needs a set that the client itself holds
      // until the end element arrives.
      client.attributes.CopyValues(given);
      client.m_parser.StartRecordingContent(&client.attributes);
      return true;
    }
    CCollectionClient& client;
  };
  struct CEnd : Tessel::Core::TIReturnCommand<bool>
  {
    explicit CEnd(CCollectionClient& client) : client(client) {}
    bool Execute() override
    {
      // The returned raw pointer is handed to the unique_ptr, which releases an earlier recording,
      // if there was one, and keeps this one for use after the parse.
      client.content.reset(client.m_parser.StopRecordingContent(&client.handedBack));
      return true;
    }
    CCollectionClient& client;
  };

  CSkinParser& m_parser;
};

TEST_F(CPreprocessorTest, ContentRecording)
{
  CNamedAttributes unused;
  // Points at a real object beforehand, so that the check for null proves that a stop without a
  // recording writes to its output. Passing no output at all is accepted too.
  CNamedAttributes* out = &unused;
  EXPECT_EQ(nullptr, m_parser.StopRecordingContent(&out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(nullptr, m_parser.StopRecordingContent(nullptr));

  CCollectionClient collection(m_parser);
  // $w$ is a known variable and is replaced during the recording, as are D and T by what they
  // stand for. $item$ is unknown at that point, so it stays in the content as a parameter for
  // later.
  const CCalls calls = Parse(R"(<S>
  <VARIABLE id="w" value="3"/>
  <DEFINE><D base_type="E" d="1"/></DEFINE>
  <TEMPLATE id="T"><E t="$p$"/></TEMPLATE>
  <E before="1"/>
  <COLLECTION id="c"><D x="$w$"/><T p="2"/><F i="$item$"><E/></F></COLLECTION>
  <E after="1"/>
</S>)");
  EXPECT_TRUE(m_result);
  EXPECT_EQ((CCalls{"<E before=1>", "<E after=1>"}), calls) << "the content is recorded, not handled";
  EXPECT_EQ(&collection.attributes, collection.handedBack);
  ASSERT_NE(nullptr, collection.content);

  CRecordingElementHandler receiver;
  CNamedAttributes parameters;
  // Supplies the value that was left open: $item$ becomes 7 when the recorded content is played to
  // the receiver, long after the parse has ended.
  parameters.SetValue("item", "7");
  EXPECT_EQ(nullptr, collection.content->Instantiate(parameters, receiver));
  EXPECT_EQ((CCalls{"<E base_type=E d=1 x=3>", "</E>", "<E t=2>", "</E>", "<F i=7>", "<E>", "</E>", "</F>"}),
            receiver.calls)
    << "definitions, variables and templates were applied before the recording";
}

TEST_F(CPreprocessorTest, GetIntOrFormulaAttribute)
{
  struct Case
  {
    const char* value;
    bool ok;
    int result;
  };
  // An absent or empty attribute succeeds with 0. Fractions are cut towards zero, so -3.7 gives
  // -3, and results outside the int range stop at its ends, infinity from 1/0 included. 0/0 has no
  // value to clamp and fails, as does text that is no formula.
  const Case cases[] = {
    {"12", true, 12},           {nullptr, true, 0},          {"", true, 0},
    {" -4", true, -4},          {"3.7", true, 3},            {"-3.7", true, -3},
    {"2*4", true, 8},           {"pi", true, 3},             {"99999999999", true, INT_MAX},
    {"-99999999999", true, INT_MIN}, {"10^12", true, INT_MAX}, {"0-10^12", true, INT_MIN},
    {"12px", false, 0},         {"0/0", false, 0},           {"1/0", true, INT_MAX},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    CNamedAttributes attributes;
    if (c.value != nullptr)
      attributes.SetValue("n", c.value);
    // Starts at a value that no row expects, so a success that forgot to write its result would be
    // caught.
    int result = -1;
    m_log.Clear();
    EXPECT_EQ(c.ok, m_parser.GetIntOrFormulaAttribute(attributes, "n", result));
    if (c.ok)
    {
      // Compared only on success; what the variable holds after a failure is left open by this
      // test.
      EXPECT_EQ(c.result, result);
    }
    EXPECT_EQ(c.ok ? 0 : 1, m_log.GetMessagesCount());
  }
}

TEST_F(CPreprocessorTest, PathCandidates)
{
  CNamedAttributes attributes;
  attributes.SetValue("image", "img/knob.png");
  attributes.SetValue("imageHover_mask", "img/hover-mask.png");
  attributes.SetValue("plain", "img/noextension");
  // Written with a backslash, which comes back as a forward slash in the cursor row further down.
  attributes.SetValue("cursor", "cur\\hand.png");
  m_parser.Parse(m_folder.Write("skin.xml", "<S/>").c_str());
  // The root folder of a parse lasts only while it runs: set it as a
  // replaying client does.
  {
    Tessel::Serialization::CMemDataObject state;
    // The root folder is stored with its closing slash, matching the prefix that the expected
    // paths begin with.
    state.WriteString("rootFilePath", (m_folder.GetRoot() + "/").c_str());
    state.WriteString("currentFile", (m_folder.GetRoot() + "/skin.xml").c_str());
    ASSERT_TRUE(m_parser.GetPublicState().DeSerialize(state));
  }
  const std::string root = m_folder.GetRoot() + "/";
  using CParts = std::vector<const char*>;
  auto find = [&](const CParts& parts) {
    // The parser returns a char array that the caller has to release with delete[], which is what
    // unique_ptr<char[]> does. Null means that no path was found.
    const std::unique_ptr<char[]> found(m_parser.FindPathAttribute(attributes, parts));
    return found ? std::string(found.get()) : std::string("(none)");
  };
  auto findSuffixed = [&](const CParts& parts, const CParts& suffixes) {
    const std::unique_ptr<char[]> found(m_parser.FindSuffixedPathAttribute(attributes, parts, suffixes));
    return found ? std::string(found.get()) : std::string("(none)");
  };

  // The files that exist for the row, the attribute name followed by the parts to insert, the
  // suffixes to try, and the path expected. An empty suffix list selects the plain lookup.
  struct CFindCase
  {
    const char* what;
    CCalls files;
    CParts parts;
    CParts suffixes;
    std::string path;
  };
  // Inserted parts go before the extension: img/knob.png with "Hover" becomes img/knobHover.png,
  // and the plain file is the fallback. A path is tested on disk only when it was built this way;
  // an attribute set under the full name is returned as it is. With suffixes, the variant's
  // candidates all come before the plain image's, so knobPressed_mask.png wins over
  // knob_mouse_mask.png.
  const CFindCase cases[] = {
    {"the whole name, untested", {}, {"image"}, {}, root + "img/knob.png"},
    {"a variant file", {"img/knobHover.png", "img/knob.png"}, {"image", "Hover"}, {}, root + "img/knobHover.png"},
    {"the plain file", {"img/knob.png"}, {"image", "Hover"}, {}, root + "img/knob.png"},
    {"nothing on disk", {}, {"image", "Hover"}, {}, "(none)"},
    {"two inserted parts", {"img/knobHoverOn.png"}, {"image", "Hover", "On"}, {}, root + "img/knobHoverOn.png"},
    {"no extension", {"img/noextension"}, {"plain", "Hover"}, {}, root + "img/noextension"},
    {"a suffixed attribute, untested", {}, {"image", "Hover"}, {"_mask"}, root + "img/hover-mask.png"},
    {"mask of the variant", {"img/knobPressed_mask.png", "img/knob_mask.png"}, {"image", "Pressed"}, {"_mask"},
     root + "img/knobPressed_mask.png"},
    {"mask of the plain image", {"img/knob_mask.png"}, {"image", "Pressed"}, {"_mask"}, root + "img/knob_mask.png"},
    {"the fewer suffixes of the variant first", {"img/knobPressed_mask.png", "img/knob_mouse_mask.png"},
     {"image", "Pressed"}, {"_mouse", "_mask"}, root + "img/knobPressed_mask.png"},
    {"then the plain image's", {"img/knob_mouse_mask.png", "img/knob_mask.png"}, {"image", "Pressed"},
     {"_mouse", "_mask"}, root + "img/knob_mouse_mask.png"},
  };
  for (const CFindCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    std::vector<std::string> written;
    for (const std::string& file : c.files)
      written.push_back(m_folder.Write(file, "x"));
    // Rows create and remove files of the same names, so what the parser remembers about files
    // from the row before must be dropped after the new ones are written.
    m_parser.ClearFileCache();
    EXPECT_EQ(c.path, c.suffixes.empty() ? find(c.parts) : findSuffixed(c.parts, c.suffixes));
    // Removes the row's files so that the next row finds only its own on disk.
    for (const std::string& file : written)
      std::filesystem::remove(file);
  }

  // The parts are joined to the attribute name "imageHover", which is not set; only
  // "imageHover_mask" is. This lookup does not fall back to "image".
  const std::unique_ptr<char[]> composed(m_parser.GetComposedPathAttribute(attributes, {"image", "Hover"}));
  EXPECT_EQ(nullptr, composed);
  struct CSuffixedCase
  {
    const char* name;
    const char* suffix;
    const char* insertion;
    std::string path;
  };
  // The attribute called name plus suffix comes first and is returned unchanged, so "imageHover"
  // with "_mask" ignores the insertion. If it is not set, the plain attribute is used with the
  // insertion before its extension: img/knob.png becomes img/knob_x.png, although no such file
  // exists. Null for suffix and insertion is accepted.
  const CSuffixedCase suffixed[] = {
    {"cursor", nullptr, nullptr, root + "cur/hand.png"},
    {"image", "Pressed_mask", "_x", root + "img/knob_x.png"},
    {"imageHover", "_mask", "_x", root + "img/hover-mask.png"},
    {"absent", "", "", "(none)"},
  };
  for (const CSuffixedCase& c : suffixed)
  {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<char[]> path(m_parser.GetSuffixedPathAttribute(attributes, c.name, c.suffix, c.insertion));
    EXPECT_EQ(c.path, path ? std::string(path.get()) : std::string("(none)"));
  }
}

} // namespace
