/*
 * Loads one realistic multi-band model and checks that its objects exist, that its links carry
 * values, and that its state survives a save and a load. SMultiBand offers two ways to read the
 * same text, and the first test runs both to show where they differ. The state tests use
 * ParseModelFile, change values through Find, and go through Serialize and DeSerialize on an XML
 * document. A model has to be read before its state is loaded, because the state only names
 * objects that the model file creates.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/ICollection.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"
#include "math/CConstantFunction.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/MultiBandModelText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Strings = std::vector<std::string>;

namespace {

// The multi-band model read from its file, either with every object built
// (no pre-parse, every name referred to) or through ParseModelFile.
struct SMultiBand : SModelText
{
  // Repeats the steps of the fixture's Parse because kMultiBandModel is a whole document with its
  // own root, which Parse would wrap in a second MODEL element. The reference to "*" is declared
  // before parsing, so it is in place when elements are handled, and the handlers are registered
  // after the reset so that they are there for the parse.
  bool ReadAll()
  {
    model.GetExposure().DeclareReference("*");
    const std::string path = folder.Write("model.xml", kMultiBandModel);
    parser.ResetElementHandlers();
    parser.SetRootElementName("MODEL");
    factory.RegisterParseHandlers();
    return parser.Parse(path.c_str());
  }

  // Uses only the fixture's folder, model and log; its own parser and factory stay idle on this
  // path.
  bool ReadFile()
  {
    const std::string path = folder.Write("model.xml", kMultiBandModel);
    return ParseModelFile(path.c_str(), &model, &log);
  }
};

} // namespace

// The loop makes a new model for each way of reading, so values set in the first round cannot leak
// into the second.
TEST(MultiBandModelTest, BuildsAndLinksWithAndWithoutThePreParse)
{
  for (bool preParse : {false, true})
  {
    SCOPED_TRACE(preParse ? "ParseModelFile" : "everything built");
    SMultiBand text;
    ASSERT_TRUE(preParse ? text.ReadFile() : text.ReadAll());
    EXPECT_EQ(text.Problems(), Strings{});

    // Persistent, exposed and referred-to objects exist either way.
    for (const char* id : {"input_gain", "output_gain", "mode", "mix", "preset_name", "response", "total_gain",
                           "loudest_band", "gain_history", "title", "mode_text", "bands[0].gain", "bands[2].gain",
                           "mix_shown", "response_view", "probe"})
      EXPECT_TRUE(text.Find<IConstParamObject>(id) != nullptr || text.Find<IConstStringObject>(id) != nullptr ||
                  text.Find<IConstCurveObject>(id) != nullptr)
          << id;
    // The count is 4 both ways, even though the pre-parse leaves out some members of the items:
    // the size of a collection does not depend on which of its members were built.
    EXPECT_EQ(text.Find<DataModel::ICollection>("bands")->GetCount(), 4);
    // What nothing refers to is built only without the pre-parse.
    EXPECT_EQ(text.Find<IParamObject>("bands[3].freq") != nullptr, !preParse);

    // Links carry values.
    text.Find<IParamObject>("mix")->SetValue(50.0f);
    // 50 arrives as 0.25, so the value is converted on its way and not merely copied.
    EXPECT_FLOAT_EQ(text.Find<IParamObject>("mix_shown")->GetValue(), 0.25f);
    text.Find<IStringObject>("preset_name")->SetValue("Wide");
    EXPECT_STREQ(text.Find<IStringObject>("title")->GetValue(), "Wide");
    text.Find<IParamObject>("mode")->SetValue(1.0f);
    // The trailing space belongs to the text shown for the parameter; the comparison is exact and
    // fails without it.
    EXPECT_STREQ(text.Find<IStringObject>("mode_text")->GetValue(), "Mid/Side ");
    text.Find<IParamObject>("input_gain")->SetValue(3.0f);
    text.Find<IParamObject>("output_gain")->SetValue(-1.0f);
    // 3 + (-1) = 2, which needs both inputs to have reached the formula.
    EXPECT_FLOAT_EQ(text.Find<IConstParamObject>("total_gain")->GetValue(), 2.0f);
    text.Find<IParamObject>("bands[1].gain")->SetValue(6.0f);
    text.Find<IParamObject>("bands[2].gain")->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(text.Find<IParamObject>("bands[1].gain_shown")->GetValue(), 6.0f);
    // The -3 was written after the 6, so a link that just forwarded the latest change would leave
    // -3 here. The result has to be the largest of the gains.
    EXPECT_FLOAT_EQ(text.Find<IParamObject>("loudest_band")->GetValue(), 6.0f);
    // Find's result is used without a null check, so this meter is looked up only when everything
    // has been built.
    if (!preParse)
    {
      EXPECT_FLOAT_EQ(text.Find<IParamObject>("meters[1].level")->GetValue(), 6.0f);
    }
    // The log has been collecting since the load, so this second look also covers the changes made
    // above.
    EXPECT_EQ(text.Problems(), Strings{});
  }
}

// Changes one or more objects of several kinds, saves them, compares the exact XML, then loads it
// into a second model read from the same file.
TEST(MultiBandModelTest, StateCarriesIntoASecondModel)
{
  SMultiBand written;
  ASSERT_TRUE(written.ReadFile());
  written.Find<IParamObject>("input_gain")->SetValue(-6.5f);
  written.Find<IParamObject>("mode")->SetValue(2.0f);
  written.Find<IStringObject>("preset_name")->SetValue("Bright");
  // The model file gives 4 bands, so finding 6 after loading proves that the count came from the
  // saved state.
  written.Find<DataModel::ICollection>("bands")->SetCount(6);
  written.Find<ICurveObject>("response")->SetValue(Math::CConstantFunction(1.5f));

  // The root name and key style have to match those of the document that loads this text further
  // down.
  Serialization::CXmlDataObject document("Preset", Serialization::kTagKeys);
  ASSERT_TRUE(written.model.Serialize(document));
  // Untouched persistent parameters are written as well: mix and output_gain appear in the
  // expected text with 100 and 0.
  char* saved = nullptr;
  ASSERT_TRUE(document.ToString(saved));
  // Takes over the array, so it is freed even when a later ASSERT leaves the test early. The bare
  // pointer stays usable for as long as owned lives.
  const std::unique_ptr<char[]> owned(saved);
  // The five lists with their counts, indexed item keys and named values;
  // the curve as its function's class and content; the collection's count
  // under its ".count" parameter's name.
  EXPECT_EQ(std::string(saved),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><state><version>2</version>"
            "<paramStates><paramCount>4</paramCount>"
            "<param0><name>mix</name><value>100</value></param0>"
            "<param1><name>mode</name><value>2</value></param1>"
            "<param2><name>output_gain</name><value>0</value></param2>"
            "<param3><name>input_gain</name><value>-6.5</value></param3></paramStates>"
            "<curveStates><curveCount>1</curveCount><curve0><name>response</name><value><isNull>0</isNull>"
            "<type>{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}</type><content><value>1.5</value></content></value>"
            "</curve0></curveStates>"
            "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
            "<stringStates><stringCount>1</stringCount>"
            "<string0><name>preset_name</name><value>Bright</value></string0></stringStates>"
            "<collectionCountStates><collectionCount>1</collectionCount>"
            "<collection0><name>bands.count</name><value>6</value></collection0></collectionCountStates>"
            "</state></Preset>");

  SMultiBand read;
  ASSERT_TRUE(read.ReadFile());
  Serialization::CXmlDataObject loaded("Preset", Serialization::kTagKeys);
  ASSERT_TRUE(loaded.LoadFromBuffer(saved, static_cast<int>(std::strlen(saved))));
  ASSERT_TRUE(read.model.DeSerialize(loaded));
  EXPECT_FLOAT_EQ(read.Find<IParamObject>("input_gain")->GetValue(), -6.5f);
  EXPECT_FLOAT_EQ(read.Find<IParamObject>("mode")->GetValue(), 2.0f);
  EXPECT_STREQ(read.Find<IStringObject>("preset_name")->GetValue(), "Bright");
  // This text, total_gain and response_view are in none of the saved lists. Their values can only
  // come from links and formulas reacting to the restored objects: total_gain is -6.5 + 0.
  EXPECT_STREQ(read.Find<IStringObject>("mode_text")->GetValue(), "Mono ");
  EXPECT_EQ(read.Find<DataModel::ICollection>("bands")->GetCount(), 6);
  EXPECT_FLOAT_EQ(read.Find<IConstParamObject>("total_gain")->GetValue(), -6.5f);
  // The function is constant, so 0.3 is an arbitrary point and any other would give 1.5 too.
  EXPECT_FLOAT_EQ(read.Find<IConstCurveObject>("response")->GetValue().Evaluate(0.3f), 1.5f);
  EXPECT_FLOAT_EQ(read.Find<IConstCurveObject>("response_view")->GetValue().Evaluate(0.3f), 1.5f);
  EXPECT_EQ(read.Problems(), Strings{});
}

// Hand-written states: a negative count reads as an empty list, a curve
// stored without a function is skipped; the rest of the state still lands.
TEST(MultiBandModelTest, NegativeCountsAndNullCurvesLeaveTheirObjectsAlone)
{
  // The parameter list holds an entry for mix although its count is -1, so a reader that went by
  // the entries rather than the count would be caught. The surface count is the smallest 32-bit
  // integer, which has no positive counterpart.
  const std::string state =
      "<Preset><state><version>2</version>"
      "<paramStates><paramCount>-1</paramCount><param0><name>mix</name><value>10</value></param0></paramStates>"
      "<curveStates><curveCount>1</curveCount><curve0><name>response</name><value><isNull>1</isNull></value>"
      "</curve0></curveStates>"
      "<surfaceStates><surfaceCount>-2147483648</surfaceCount></surfaceStates>"
      "<stringStates><stringCount>1</stringCount>"
      "<string0><name>preset_name</name><value>Dark</value></string0></stringStates>"
      "<collectionCountStates><collectionCount>-3</collectionCount></collectionCountStates>"
      "</state></Preset>";
  SMultiBand read;
  ASSERT_TRUE(read.ReadFile());
  // 40 differs from both the stored 10 and the default 100, so the value found afterwards tells
  // which of the three happened: left alone, read from the entry, or reset.
  read.Find<IParamObject>("mix")->SetValue(40.0f);
  read.Find<ICurveObject>("response")->SetValue(Math::CConstantFunction(2.0f));
  Serialization::CXmlDataObject loaded("Preset", Serialization::kTagKeys);
  ASSERT_TRUE(loaded.LoadFromBuffer(state.data(), static_cast<int>(state.size())));
  // Loading still reports success: neither the odd counts nor the missing function makes the state
  // as a whole invalid.
  EXPECT_TRUE(read.model.DeSerialize(loaded));
  EXPECT_STREQ(read.Find<IStringObject>("preset_name")->GetValue(), "Dark");
  // No stored parameter: each persistent one goes back to its default.
  EXPECT_FLOAT_EQ(read.Find<IParamObject>("mix")->GetValue(), 100.0f);
  EXPECT_EQ(read.Find<DataModel::ICollection>("bands")->GetCount(), 4);
  // Unlike the parameters, the curve is not reset: it keeps the 2 set before loading.
  EXPECT_FLOAT_EQ(read.Find<IConstCurveObject>("response")->GetValue().Evaluate(0.0f), 2.0f);
  EXPECT_EQ(read.Problems(), Strings{});
}
