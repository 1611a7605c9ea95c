/*
 * Checks how a plug-in's input parameters are stored and read back through a serializer that works
 * on the parameter object it is given. The bypass at index 0 is left out, so the stored numbers
 * are shifted by one: "param0" belongs to parameter 1 and "param1" to parameter 2, and
 * "paramCount" does not count the bypass. Reading limits each value to its parameter's range.
 */
#include "audio/Plugin/CInputParamsSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using CSerializer = CAudioPluginInternalsBase::CInputParamsSerializer;
using DataModel::Objects::CParamInfo;

// The bypass, then a feedback of -100..100 % (default 10) and a rate.
class CParams : public CInputParams
{
public:
  // Infos must be static, as it is called before the base class is constructed.
  CParams() : CInputParams(Infos()) {}

private:
  static const CAudioPluginDefaultSettings::CParamInfos& Infos()
  {
    // Created once and shared by all CParams; each call writes the same three infos again.
    static CAudioPluginDefaultSettings::CParamInfos infos(3);
    infos.GetVector()[0] = CParamInfo(0, 0.0f, 1.0f, 0.0f, "Bypass");
    infos.GetVector()[1] = CParamInfo(2, -100.0f, 100.0f, 10.0f, "Feedback", "%");
    infos.GetVector()[2] = CParamInfo(2, 0.0f, 20.0f, 0.4f, "Rate", "Hz");
    return infos;
  }
};

TEST(CInputParamsSerializer, StoredValuesAreLimitedToTheParameterRange)
{
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // A value beyond the range, infinity included, goes to the nearer limit: 250 becomes 100. NaN
  // has no nearer limit and gives the default, 10.
  const struct
  {
    float stored;
    float expected;
  } cases[] = {
    {55.0f, 55.0f}, {-100.0f, -100.0f}, {100.0f, 100.0f}, {250.0f, 100.0f}, {-1e30f, -100.0f},
    {kInf, 100.0f}, {-kInf, -100.0f}, {std::nanf(""), 10.0f},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.stored);
    CParams params;
    Serialization::CMemDataObject stored;
    // The count promises two values but "param1" is not written. Reading still succeeds, and the
    // rate has its default of 0.4.
    stored.WriteInt("paramCount", 2);
    stored.WriteFloat("param0", c.stored);
    CSerializer serializer(&params);
    EXPECT_TRUE(serializer.DeSerialize(stored));
    EXPECT_EQ(c.expected, params.GetAt(1).GetValue());
    EXPECT_FLOAT_EQ(0.4f, params.GetAt(2).GetValue()) << "missing: the default";
  }
}

TEST(CInputParamsSerializer, TheFiltersParametersAreWrittenAfterTheBypass)
{
  CParams params;
  // Set to something other than its default, so that a bypass written by mistake would show up as
  // "param0".
  params.Raw(0).SetValue(1.0f);
  params.Raw(1).SetValue(-20.0f);
  params.Raw(2).SetValue(3.0f);
  Serialization::CMemDataObject stored;
  EXPECT_TRUE(CSerializer(&params).Serialize(stored));
  int count = 0;
  float first = 0.0f;
  float second = 0.0f;
  EXPECT_TRUE(stored.ReadInt("paramCount", count));
  EXPECT_TRUE(stored.ReadFloat("param0", first));
  EXPECT_TRUE(stored.ReadFloat("param1", second));
  EXPECT_EQ(2, count);
  EXPECT_EQ(-20.0f, first);
  EXPECT_EQ(3.0f, second);
  // The three values are the count and the two parameters.
  EXPECT_EQ(3, stored.GetValueCount()) << "no bypass in here";

  // Reading back without "paramCount" still takes the values, but says so.
  CParams other;
  stored.RemoveKey("paramCount");
  CSerializer reader(&other);
  // A false result does not mean that nothing was read: the caller finds the parameters already
  // changed.
  EXPECT_FALSE(reader.DeSerialize(stored));
  EXPECT_EQ(-20.0f, other.GetAt(1).GetValue());
}

TEST(CInputParamsSerializer, ABypassAloneWritesAndReadsNothing)
{
  CAudioPluginDefaultSettings::CParamInfos infos(1);
  CInputParams params(infos);
  Serialization::CMemDataObject stored;
  CSerializer serializer(&params);
  EXPECT_TRUE(serializer.Serialize(stored));
  EXPECT_EQ(0, stored.GetValueCount());
  EXPECT_TRUE(serializer.DeSerialize(stored));
  // Reading must not set the bypass, not even to the value it has.
  EXPECT_EQ(0, params.Raw(0).setCount);
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
