/*
 * Feeds broken, extreme or oversized model text through ParseModelFile and checks that each load
 * ends in a definite result and log rather than a crash. ReadModel is the route every case takes:
 * it writes the text to a file, loads it into a model of its own, and hands back an SOutcome that
 * outlives that model. Cases therefore share no state and can run in any order. The tests cover
 * bad attributes, extreme numbers, a file cut short, and deep or very long input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessel/SkinEngine/FormulaRefusal.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/MultiBandModelText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Strings = std::vector<std::string>;

namespace {

// Holds the verdict and log as plain values, so a test can inspect them after the model, its log
// and its folder are gone.
struct SOutcome
{
  bool result;
  Strings problems;
};

// Reads the text through both passes into a fresh model, which is then
// destroyed: the sanitizers watch both.
SOutcome ReadModel(const std::string& text)
{
  // Being local, the model is torn down on return, after the problems have been copied into the
  // result. Each call thus exercises destruction too, including that of a model whose parse
  // stopped halfway.
  SModelText model;
  const std::string path = model.folder.Write("model.xml", text);
  // No reference to "*" is declared here, unlike in the fixture's Parse, so objects that nothing
  // refers to may never be built. That is why many rows mark their element persistent or exposed:
  // without it, the attribute under test might not be looked at.
  const bool result = ParseModelFile(path.c_str(), &model.model, &model.log);
  return {result, model.Problems()};
}

// Puts the whole outcome on one line for failure messages: a refused parse with two errors reads
// "false | E: first | E: second".
std::string Dump(const SOutcome& outcome)
{
  std::string dump = outcome.result ? "true" : "false";
  for (const std::string& problem : outcome.problems)
    dump += " | " + problem;
  return dump;
}

} // namespace

// Every problem row ends with the parse refused and the fatal error last;
// a row with no first problem reads cleanly.
TEST(MultiBandModelHostileTest, MissingEmptyUnknownAndSeparatorOnlyAttributes)
{
  // The result and the first problem are set separately because a warning need not refuse the
  // file: the row with separator-only persistent and exposed lists logs a warning and still
  // returns true.
  const struct
  {
    // Only the children of the root element; the loop below adds the MODEL tags.
    const char* body;
    bool result;
    const char* firstProblem; // empty: no problem at all
  } cases[] = {
    // Required attributes, missing then empty.
    {R"(<PARAM/>)", false, "E: Cannot create parameter, id field is empty."},
    {R"(<PARAM id=""/>)", false, "E: Cannot create parameter, id field is empty."},
    {R"(<STRING/>)", false, "E: Cannot create string, id field is empty."},
    {R"(<CURVE id=""/>)", false, "E: Cannot create curve, id field is empty."},
    {R"(<FORMULA_PARAM formula="1"/>)", false, "E: Cannot create param, id field is empty."},
    {R"(<FORMULA_PARAM id="f" persistent="true"/>)", false, "E: Fatal error: model parsing failed"},
    {R"(<FORMULA_PARAM id="f" formula="" persistent="true"/>)", false, "E: Fatal error: model parsing failed"},
    {R"(<FORMULA_CURVE id="f" persistent="true"/>)", false, "E: Fatal error: model parsing failed"},
    {R"(<FORMULA_SURFACE id="f" persistent="true"/>)", false, "E: Fatal error: model parsing failed"},
    {R"(<COLLECTION/>)", false, "E: Cannot create collection, id field is empty."},
    {R"(<FOREACH/>)", false, "E: Cannot create \"foreach\" collection, collection_id field is empty."},
    {R"(<FOREACH id="f"/>)", false, "E: Cannot create \"foreach\" collection, collection_id field is empty."},
    {R"(<CURVE_FROM_PARAM_OVER_TIME id="h" persistent="true"/>)", false,
     "E: Cannot create curve, an id field is missing."},
    {R"(<PARAM_ANIMATOR id="a" persistent="true"/>)", false,
     "E: Cannot create parameter animator, id field is empty."},
    {R"(<SURFACE_FROM_CURVE_OVER_TIME id="s" persistent="true"/>)", false,
     "E: Cannot create surface, an id field is missing."},
    {R"(<CURVE_VALUE_PARAM id="v" persistent="true"/>)", false, "E: Cannot create curve, an id field is missing."},
    {R"(<SURFACE_VALUE_PARAM id="v" persistent="true"/>)", false,
     "E: Cannot create surface, an id field is missing."},
    {R"(<PARAM_LINK/>)", false, "E: PARAM_LINK: invalid link, missing to attribute."},
    {R"(<CURVE_LINK from="" to=""/>)", false, "E: CURVE_LINK: invalid link, missing to attribute."},
    {R"(<STRING_LINK from="a"/>)", false, "E: STRING_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_TO_STRING_LINK to="a"/>)", false, "E: PARAM_TO_STRING_LINK: invalid link, missing from attribute."},
    {R"(<PARAM_ANIMATED_LINK/>)", false, "E: PARAM_ANIMATED_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_MULTI_LINK/>)", false, "E: PARAM_MULTI_LINK: invalid link, missing to attribute."},
    {R"(<CURVE_MULTI_LINK from=""/>)", false, "E: CURVE_MULTI_LINK: invalid link, missing to attribute."},
    {R"(<STRING_MULTI_LINK to=""/>)", false, "E: STRING_MULTI_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_CONNECTION/>)", false, "E: PARAM_CONNECTION: invalid connection, missing id2 attribute."},
    {R"(<PERSISTENT_PARAMS/><PERSISTENT_OBJECTS object_ids=""/><EXPOSED_OBJECTS/>)", true, ""},
    // Unknown elements and attributes are passed over.
    {R"(<BOGUS id="x"/><PARAM id="p" bogus="1" persistent="true"/>)", true, ""},
    // Lists of separators only: empty names, each refused by itself.
    {R"(<PERSISTENT_PARAMS param_ids=";;;"/><EXPOSED_OBJECTS object_ids=";"/>)", true,
     "W: : cannot make object persistent (already persistent or unknown object)."},
    {R"(<PARAM_MULTI_LINK from=";;" to=";"/><STRING_MULTI_LINK from=";" to=";;"/>)", false,
     "E: : Unknown identifier (object does not exist)."},
    {R"(<COLLECTION id="c" count="2"/><FOREACH id="f" collection_id=";;"><PARAM id="$item_id$.p"/></FOREACH>)", false,
     "E: : Unknown identifier (object does not exist)."},
    // A FOREACH over itself.
    {R"(<FOREACH id="f" collection_id="f"><PARAM id="$item_id$.p"/></FOREACH>)", true, ""},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.body);
    const SOutcome outcome = ReadModel(std::string("<MODEL>") + row.body + "</MODEL>");
    EXPECT_EQ(outcome.result, row.result) << Dump(outcome);
    // An empty expectation demands an empty list, so a stray warning fails the row as well; only
    // "I: " messages are left out by Problems.
    if (*row.firstProblem == '\0')
    {
      EXPECT_EQ(outcome.problems, Strings{});
    }
    else
    {
      // This has to be an ASSERT, since front() and back() on an empty vector are undefined. A
      // failure leaves the test at once, so later rows are not run.
      ASSERT_FALSE(outcome.problems.empty());
      EXPECT_EQ(outcome.problems.front(), row.firstProblem);
      // The closing fatal error is expected just for refused rows; one that loads with a warning
      // has no such line.
      if (!row.result)
      {
        EXPECT_EQ(outcome.problems.back(), "E: Fatal error: model parsing failed");
      }
    }
  }
}

// Huge, negative and non-numeric numbers: read as whatever the number reader
// makes of them, never a crash; a collection's count stays bounded.
TEST(MultiBandModelHostileTest, HugeNegativeAndNonNumericNumbers)
{
  // The list goes past several limits: 1e40 is above the largest float (about 3.4e38), -2147483649
  // is one below the smallest 32-bit integer, and the twenty nines do not fit in 64 bits. The last
  // entry gives attributes that are present but empty.
  const char* const numbers[] = {"1e40", "-1e40", "-5", "abc", "nan", "inf", "99999999999999999999", "-2147483649", ""};
  for (const char* number : numbers)
  {
    SCOPED_TRACE(number);
    const std::string n = number;
    // One number fills every numeric attribute at once, so min equals max in both parameters. The
    // history curve and the animated link both name p, which carries the odd range into objects
    // that depend on it.
    const std::string body =
        "<PARAM id=\"p\" min=\"" + n + "\" max=\"" + n + "\" default=\"" + n + "\" persistent=\"true\"/>"
        "<PARAM id=\"e\" type=\"enumeration\" min=\"" + n + "\" max=\"" + n + "\" enum_values=\"a;b\" exposed=\"true\"/>"
        "<CURVE id=\"c\" x_min=\"" + n + "\" y_max=\"" + n + "\" persistent=\"true\"/>"
        "<COLLECTION id=\"bands\" count=\"" + n + "\" persistent=\"true\"/>"
        "<CURVE_FROM_PARAM_OVER_TIME id=\"h\" param_id=\"p\" refresh_time_ms=\"" + n + "\" exposed=\"true\"/>"
        "<PARAM_ANIMATED_LINK from=\"p\" to=\"e\" refresh_time_ms=\"" + n + "\"/>";
    const SOutcome outcome = ReadModel("<MODEL>" + body + "</MODEL>");
    // Only acceptance is required. Warnings are tolerated and appear just in the failure text,
    // because they may differ from number to number.
    EXPECT_TRUE(outcome.result) << Dump(outcome);
  }
}

// The model file cut short before each of its elements: refused with a
// logged error, and the half-built model is destroyed cleanly.
TEST(MultiBandModelHostileTest, TheModelFileCutAtEveryElementBoundary)
{
  const std::string full = kMultiBandModel;
  // Searching from index 1 skips a '<' at the very start, which would give an empty file. Closing
  // tags count as boundaries too: "<A><B/></A>" would be cut at 3 and 7, giving "<A>" and
  // "<A><B/>", both with the root still open.
  for (std::size_t cut = full.find('<', 1); cut != std::string::npos; cut = full.find('<', cut + 1))
  {
    SCOPED_TRACE(full.substr(0, cut));
    const SOutcome outcome = ReadModel(full.substr(0, cut));
    EXPECT_FALSE(outcome.result);
    ASSERT_FALSE(outcome.problems.empty());
    // Only the "E: " prefix is compared, since the wording may depend on where the cut fell.
    EXPECT_EQ(outcome.problems.front().compare(0, 3, "E: "), 0) << Dump(outcome);
  }
}

// Three kinds of stress in one test: nesting depth, formula length and a collection that names
// itself. Each ReadModel call starts from a new model, so reusing outcome carries nothing over.
TEST(MultiBandModelHostileTest, DeepCollectionsSelfNamingForEachAndLongFormulas)
{
  // Collections nested 200 deep, one item each.
  std::string deep = "<PARAM id=\"p\" persistent=\"true\"/>";
  // The outermost collection is plain "c"; from the second level on, the id is the same text
  // "$item_id$.c", so each level is named through the item that encloses it.
  std::string id = "c";
  std::string open, close;
  for (int depth = 0; depth < 200; ++depth)
  {
    open += "<COLLECTION id=\"" + id + "\" count=\"1\" persistent=\"true\">";
    // The closing tags are identical, so only their number matters: 200 to match the 200 opened.
    close = "</COLLECTION>" + close;
    id = "$item_id$.c";
  }
  // The parameter p follows the closed nest, directly under the root, so parsing has to carry on
  // correctly after all 200 levels are closed.
  SOutcome outcome = ReadModel("<MODEL>" + open + close + deep + "</MODEL>");
  EXPECT_TRUE(outcome.result) << Dump(outcome);

  // A formula of 100,000 characters, flat and nested: longer than the
  // compiler takes, refused by the pre-parse with the bound it passed.
  std::string flat = "a";
  // Starts at 1 character and grows by 2, so it stops at 100,001 after 50,000 additions. The
  // formula is valid apart from its length.
  while (flat.size() < 100000)
    flat += "+a";
  outcome = ReadModel("<MODEL><PARAM id=\"a\"/><FORMULA_PARAM id=\"f\" formula=\"" + flat +
                      "\" persistent=\"true\"/></MODEL>");
  // The reason is taken from DescribeFormulaRefusal, so rewording it there does not break this
  // test. The full list is compared, which also rules out any further message.
  const Strings tooLong{"E: Cannot create param, invalid formula. " +
                          std::string(DescribeFormulaRefusal(EFormulaRefusal::kTooLong).GetString()),
                        "E: Fatal error: model parsing failed"};
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.problems, tooLong);
  // 50,000 + 1 + 49,999 makes 100,000 characters with one bracket left open. The expected error is
  // still the one for length, so the length has to be judged ahead of the brackets.
  const std::string nested = std::string(50000, '(') + "a" + std::string(49999, ')');
  outcome = ReadModel("<MODEL><PARAM id=\"a\"/><FORMULA_PARAM id=\"f\" formula=\"" + nested +
                      "\" persistent=\"true\"/></MODEL>");
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.problems, tooLong);

  // A FOREACH over itself, with links inside: nothing is built over it.
  outcome = ReadModel("<MODEL><PARAM id=\"p\" persistent=\"true\"/><FOREACH id=\"f\" collection_id=\"f\" exposed=\"true\">"
                      "<PARAM id=\"$item_id$.q\"/><PARAM_LINK from=\"p\" to=\"$item_id$.q\"/></FOREACH></MODEL>");
  EXPECT_TRUE(outcome.result) << Dump(outcome);
}
