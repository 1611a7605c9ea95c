#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "Tessel/SkinEngine/FormulaRefusal.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/support/CBoundedChild.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

// What a model text may cost at most: far above what the texts below need,
// far below what they cost while the model and the parser built or read
// them whole.
constexpr std::size_t kMemoryBound = std::size_t{100} << 20;
// The deadline (the child's processor time), in times the seconds a row is
// expected to take in the test build.
constexpr int kDeadlineTimes = 10;

using Tessel::Testing::Repeat;

// "<prefix>0;<prefix>1;...", count entries.
std::string List(const std::string& prefix, int count)
{
  std::string list;
  for (int i = 0; i < count; ++i)
    list += (i > 0 ? ";" : "") + prefix + std::to_string(i);
  return list;
}

// Reads the model file through both passes, as a plug-in does, and tells
// the result, the problems (each cut short) and what probe gives.
std::string ReadModel(const std::string& text, const std::function<std::string(SModelText&)>& probe)
{
  SModelText model;
  const std::string path = model.folder.Write("model.xml", text);
  const bool result = ParseModelFile(path.c_str(), &model.model, &model.log);
  std::string outcome = result ? "true" : "false";
  for (const std::string& problem : model.Problems())
    outcome += "\n" + problem.substr(0, 200);
  if (probe)
    outcome += "\nprobe: " + probe(model);
  return outcome;
}

} // namespace

// Texts a careless or hostile author may write: each ends with its logged
// error or its model, in a child bounded in memory and time, so that a
// return of the cost fails the row instead of taking the machine.
TEST(HostileModelCost, EveryTextEndsWithinItsBounds)
{
  const std::string itemsShort = "E: 'A[0].B': too many collection items: a model holds at most 1024 at once, nested "
                                 "ones included; 24 of 1000 are built";
  struct SRow
  {
    const char* name;
    std::string text;
    std::function<std::string(SModelText&)> probe;
    std::string expected;
    // In the test build, on an idle machine.
    double seconds;
  };
  const SRow rows[] = {
    {"two nested collections of 1000 items",
     R"(<MODEL><COLLECTION id="A" count="1000"><COLLECTION id="$item_id$.B" count="1000">)"
     R"(<PARAM id="$item_id$.x"/></COLLECTION></COLLECTION></MODEL>)",
     nullptr, "true\n" + itemsShort, 0.5},
    {"a collection of 100,000,000 items",
     R"(<MODEL><COLLECTION id="A" count="100000000"><PARAM id="$item_id$.x"/></COLLECTION></MODEL>)", nullptr,
     "true\nW: A: too many items asked for, the count is limited to 65536.\n"
     "E: 'A': too many collection items: a model holds at most 1024 at once, nested ones included; 1024 of 65536 "
     "are built",
     0.5},
    {"an enumeration of 10,001 labels",
     R"(<MODEL><PARAM id="e" type="enumeration" min="0" max="10000" persistent="true" enum_values=")" + List("l", 10001) +
       R"("/></MODEL>)",
     [](SModelText& model) {
       IParamObject* param = model.Find<IParamObject>("e");
       return param != nullptr ? Shown(param->GetInfo(), 10000) : "missing";
     },
     "true\nprobe: l10000", 0.5},
    {"a formula of 1 MB", R"(<MODEL><FORMULA_PARAM id="f" persistent="true" formula="1)" + Repeat("+1", 500000) +
                            R"("/></MODEL>)",
     nullptr,
     "false\nE: Cannot create param, invalid formula. " +
       std::string(DescribeFormulaRefusal(EFormulaRefusal::kTooLong).GetString()) +
       "\nE: Fatal error: model parsing failed",
     0.5},
    // Refused by its length before any of it is read, the bound told.
    {"a formula of 1 MB of unary operators",
     R"(<MODEL><FORMULA_PARAM id="f" persistent="true" formula=")" + Repeat("-", 1 << 20) + R"(1"/></MODEL>)",
     nullptr,
     "false\nE: Cannot create param, invalid formula. " +
       std::string(DescribeFormulaRefusal(EFormulaRefusal::kTooLong).GetString()) +
       "\nE: Fatal error: model parsing failed",
     0.5},
    // Labels past the limit are dropped; the range ends at the last kept.
    {"an enumeration of 1,000,000 labels",
     R"(<MODEL><PARAM id="e" type="enumeration" min="0" max="999999" persistent="true" enum_values=")" +
       List("l", 1000000) + R"("/></MODEL>)",
     [](SModelText& model) {
       IParamObject* param = model.Find<IParamObject>("e");
       return param != nullptr ? Shown(param->GetInfo(), 16383) + " up to " +
                                                   std::to_string(static_cast<int>(param->GetInfo().GetMax()))
                               : "missing";
     },
     "true\nE: PARAM: an enumeration has at most 16384 labels; the labels after the 16384th are dropped\n"
     "W: the number of values in the enumeration list is different from specified min/max range\nprobe: l16383 up to "
     "16383",
     3.0},
    {"300,000 references in one attribute",
     R"(<MODEL><VARIABLE id="a" value="x"/><STRING id="s" persistent="true" default=")" + Repeat("$a$", 300000) + R"("/></MODEL>)",
     [](SModelText& model) {
       IStringObject* text = model.Find<IStringObject>("s");
       return text != nullptr ? std::to_string(std::strlen(text->GetValue())) : "missing";
     },
     "true\nprobe: 300000", 0.5},
    // Reads the parser's whole element budget.
    {"a repeat over 500,000 indices", R"(<MODEL><REPEAT index_list=")" + List("", 500000) + R"("/></MODEL>)",
     nullptr,
     "false\nE: Too many elements: one parse reads at most 262144 elements, templates and repeats included; the "
     "rest is skipped\nE: Fatal error: model parsing failed",
     2.0},
    {"100,000 nested elements", "<MODEL>" + Repeat("<a>", 100000) + Repeat("</a>", 100000) + "</MODEL>", nullptr,
     "false\nE: 'a': elements nested deeper than 512 levels are not read\nE: Fatal error: model parsing failed",
     0.5},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const auto deadline = std::chrono::milliseconds(static_cast<long>(row.seconds * 1000 * kDeadlineTimes));
    const Tessel::Testing::CBoundedChild child(kMemoryBound, deadline);
    const Tessel::Testing::CBoundedChild::SOutcome outcome = child.Run([&] { return ReadModel(row.text, row.probe); });
    ASSERT_TRUE(outcome.completed) << outcome.failure;
    EXPECT_EQ(outcome.output, row.expected);
    EXPECT_LT(outcome.peakBytes, kMemoryBound);
  }
}
