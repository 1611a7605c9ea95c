#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelBuildContext.h"
#include "Tessel/SkinEngine/CSkinModelCurveLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelFormulaElements.h"
#include "Tessel/SkinEngine/CSkinModelLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelListElements.h"
#include "Tessel/SkinEngine/CSkinModelMultiLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelTimeElements.h"
#include "Tessel/SkinEngine/CSkinModelValueElements.h"
#include "Tessel/SkinEngine/CSkinModelValueParamElements.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

using ElementNames = std::set<std::string>;

// Every element of the model language that a family handles (MODEL,
// COLLECTION and FOREACH are the factory's own).
const ElementNames kFamilyElements = {
  "PARAM", "STRING", "CURVE", "PARAM_LINK", "PARAM_TO_STRING_LINK", "PARAM_CONNECTION", "PARAM_MULTI_LINK",
  "CURVE_MULTI_LINK", "STRING_MULTI_LINK", "CURVE_LINK", "STRING_LINK", "PARAM_ANIMATED_LINK", "PARAM_ANIMATOR",
  "CURVE_FROM_PARAM_OVER_TIME", "SURFACE_FROM_CURVE_OVER_TIME", "CURVE_VALUE_PARAM", "SURFACE_VALUE_PARAM",
  "FORMULA_PARAM", "FORMULA_CURVE", "FORMULA_SURFACE", "PERSISTENT_PARAMS", "PERSISTENT_OBJECTS",
  "EXPOSED_OBJECTS"};

// The elements that Family, built alone on a context of its own, handles in
// one pass: each of the language's elements is read once, bare, and those
// the parser skips as unknown are not its.
template <typename Family>
ElementNames HandledAlone(bool parsePass)
{
  CSkinFolder folder;
  CoreUtilities::CMemMessageLog log;
  CSkinParser parser(&log);
  CSkinModel model(nullptr, nullptr, &log);
  model.GetExposure().DeclareReference("*");
  CSkinModelBuildContext context(&log, parser, model, nullptr);
  Family family(context);
  parser.ResetElementHandlers();
  parser.SetRootElementName("MODEL");
  family.RegisterHandlers(parsePass);
  std::string text = "<MODEL>";
  for (const std::string& element : kFamilyElements)
    text += "<" + element + "/>";
  parser.Parse(folder.Write("model.xml", text + "</MODEL>").c_str());
  context.GetLinkQueue().Clear();

  ElementNames handled = kFamilyElements;
  for (const std::string& message : Messages(log))
    for (const std::string& element : kFamilyElements)
      if (message == "I: Skipping '" + element + "': unknown tag")
        handled.erase(element);
  return handled;
}

} // namespace

// A family stands alone on its context and registers its own elements, in
// both passes, and no other family's: together they cover the language
// once.
TEST(CSkinModelBuildContextTest, EachFamilyAloneHandlesItsOwnElementsInBothPasses)
{
  struct SCase
  {
    const char* family;
    ElementNames (*handled)(bool parsePass);
    ElementNames elements;
  };
  const SCase cases[] = {
    {"values", &HandledAlone<CSkinModelValueElements>, {"PARAM", "STRING", "CURVE"}},
    {"links", &HandledAlone<CSkinModelLinkElements>, {"PARAM_LINK", "PARAM_TO_STRING_LINK", "PARAM_CONNECTION"}},
    {"multi links", &HandledAlone<CSkinModelMultiLinkElements>,
     {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"}},
    {"curve links", &HandledAlone<CSkinModelCurveLinkElements>, {"CURVE_LINK", "STRING_LINK"}},
    {"time", &HandledAlone<CSkinModelTimeElements>,
     {"PARAM_ANIMATED_LINK", "PARAM_ANIMATOR", "CURVE_FROM_PARAM_OVER_TIME", "SURFACE_FROM_CURVE_OVER_TIME"}},
    {"value parameters", &HandledAlone<CSkinModelValueParamElements>, {"CURVE_VALUE_PARAM", "SURFACE_VALUE_PARAM"}},
    {"formulas", &HandledAlone<CSkinModelFormulaElements>, {"FORMULA_PARAM", "FORMULA_CURVE", "FORMULA_SURFACE"}},
    {"lists", &HandledAlone<CSkinModelListElements>, {"PERSISTENT_PARAMS", "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS"}},
  };
  ElementNames covered;
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.family);
    EXPECT_EQ(row.handled(false), row.elements) << "pre-parse";
    EXPECT_EQ(row.handled(true), row.elements) << "parse";
    for (const std::string& element : row.elements)
      EXPECT_TRUE(covered.insert(element).second) << element << " has two families";
  }
  EXPECT_EQ(covered, kFamilyElements);
}
