/*
 * Checks parameters whose value is computed by evaluating a curve or a surface at the current
 * values of other parameters. The elements name their sources by id and stand before them in the
 * text, so the links can be made only once the sources have been read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tessel/SkinEngine/TimedModelText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Strings = std::vector<std::string>;

TEST(CSkinModelValueParamElementsTest, ValueParametersReadTheirSourcesAtTheirParameters)
{
  STimedModelText text;
  EXPECT_TRUE(text.Parse(R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="x"/>)"
                         R"(<SURFACE_VALUE_PARAM id="w" surface_id="s" x_param_id="x" y_param_id="y"/>)"
                         R"(<PARAM id="x" max="10" default="3"/><PARAM id="y" max="10" default="2"/>)"
                         R"(<FORMULA_CURVE id="c" formula="x*x"/><FORMULA_SURFACE id="s" formula="x+10*y"/>)"));
  EXPECT_TRUE(text.Problems().empty());
  // With x = 3 and y = 2, v is 3*3 = 9 and w is 3 + 10*2 = 23. After the writes below, x = 4 and y
  // = 1 give 16 and 14, without another parse.
  EXPECT_FLOAT_EQ(text.Value("v"), 9.0f);
  EXPECT_FLOAT_EQ(text.Value("w"), 23.0f);
  text.Set("x", 4.0f);
  text.Set("y", 1.0f);
  EXPECT_FLOAT_EQ(text.Value("v"), 16.0f);
  EXPECT_FLOAT_EQ(text.Value("w"), 14.0f);
  // Read-only parameters.
  EXPECT_EQ(text.Find<IParamObject>("v"), nullptr);
}

TEST(CSkinModelValueParamElementsTest, SourcesQueuedBeforeAMissingOneStillConnect)
{
  STimedModelText text;
  // w lacks y_param_id and v has an empty curve_id; the second message therefore shows nothing
  // where the identifier would be.
  EXPECT_FALSE(text.Parse(R"(<SURFACE_VALUE_PARAM id="w" surface_id="s" x_param_id="x"/>)"
                          R"(<CURVE_VALUE_PARAM id="v" curve_id="" x_param_id="x"/>)"
                          R"(<PARAM id="x" max="10" default="3"/><FORMULA_SURFACE id="s" formula="x+10*y+1"/>)"));
  EXPECT_EQ(text.Problems(), (Strings{"E: Cannot create surface, an id field is missing.",
                                      "E: : Unknown identifier (object does not exist)."}));
  // y is still the not-found parameter, 0.
  EXPECT_FLOAT_EQ(text.Value("w"), 4.0f);
}
