/*
 * Tests which names a model treats as referenced once references, exact or with "*", have been
 * declared. Each table row declares its names on a fresh exposure and asks all four flag queries
 * about one id, so it also shows which kinds of object a name leaves alone. The second test asks
 * about single names directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelExposure.h"

using namespace Tessel::SkinEngine;

namespace {

// The flags of each query for one id after the references are declared.
struct SExposureCase
{
  const char* name;
  std::vector<const char*> declared;
  const char* id;
  // Bit 1 stands for the id itself, 2 for ".info" and 0x10 for ".max"; ".default" and ".min" share
  // 4 and 8.
  int param;
  int object;
  int curve;
  int surface;
};

} // namespace

TEST(CSkinModelExposure, FlagQueriesFollowTheDeclaredNamesAndPatterns)
{
  // "*" sets every param bit, 1 + 2 + 4 + 8 + 16 = 0x1f. "gain.*" gives 0x1e, since "gain" has no
  // dot to match and bit 1 stays off.
  const std::vector<SExposureCase> cases = {
    {"nothing declared", {}, "gain", 0, 0, 0, 0},
    {"the id alone", {"gain"}, "gain", 1, 1, 1, 1},
    {"only a derived name: no bit 1", {"gain.max"}, "gain", 0x10, 0, 0, 0},
    {"each derived param name", {"gain.default", "gain.min"}, "gain", 4 | 8, 0, 0, 0},
    {"only the info", {"gain.info"}, "gain", 2, 0, 0, 0},
    {"a curve's y axis", {"eq.y_info"}, "eq", 0, 0, 2, 2},
    {"a surface's z axis is no curve axis", {"map.z_info"}, "map", 0, 0, 0, 2},
    {"every name", {"*"}, "anything", 0x1f, 1, 3, 3},
    {"a pattern over derived names", {"gain.*"}, "gain", 0x1e, 0, 2, 2},
    {"a pattern in the middle", {"dsp.*.info"}, "dsp.input0", 2, 0, 0, 0},
    {"names are case-sensitive", {"Gain", "GAIN.*"}, "gain", 0, 0, 0, 0},
    {"patterns are case-sensitive", {"dsp.*"}, "DSP.input0", 0, 0, 0, 0},
    {"an exact name is not a prefix", {"gain"}, "gain2", 0, 0, 0, 0},
    {"the empty name", {""}, "", 1, 1, 1, 1},
  };
  for (const SExposureCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CSkinModelExposure exposure;
    for (const char* name : c.declared)
      exposure.DeclareReference(name);
    ISkinModelExposure& queries = exposure;
    EXPECT_EQ(queries.GetParamExposureFlags(c.id), c.param);
    EXPECT_EQ(queries.GetObjectExposureFlags(c.id), c.object);
    EXPECT_EQ(queries.GetCurveExposureFlags(c.id), c.curve);
    EXPECT_EQ(queries.GetSurfaceExposureFlags(c.id), c.surface);
  }
}

TEST(CSkinModelExposure, PatternsMatchWholeNames)
{
  CSkinModelExposure exposure;
  exposure.DeclareReference("dsp.*");
  exposure.DeclareReference("*.count");
  // A "*" runs across dots, so "dsp.*" covers "dsp.input0.info" too. The text around it must fit
  // to the end, which rules out "bands.count2".
  EXPECT_TRUE(exposure.IsReferenced("dsp.input0"));
  EXPECT_TRUE(exposure.IsReferenced("dsp.input0.info"));
  EXPECT_TRUE(exposure.IsReferenced("dsp.")) << "'*' also stands for nothing";
  EXPECT_FALSE(exposure.IsReferenced("dsp"));
  EXPECT_FALSE(exposure.IsReferenced("DSP.input0"));
  EXPECT_TRUE(exposure.IsReferenced("bands.count"));
  EXPECT_FALSE(exposure.IsReferenced("bands.count2"));
  // A null name is answered with false.
  EXPECT_FALSE(exposure.IsReferenced(nullptr));
}
