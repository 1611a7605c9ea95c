/*
 * Tests the phaser through its public calls: parameter infos and presets, the coefficients derived
 * from the parameters, and the samples of whole blocks. Small helpers build a full set of values,
 * which reaches the phaser through SetParams or as orders of a variations object, and run one mono
 * block whose output is compared with figures worked out by hand or with a second phaser. LFO
 * phase, feedback and stage memories live on in the phaser between blocks, so the order of blocks
 * within a test matters. Initialize has to come before SetParams, which is otherwise ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/CEmptyStream.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/PluginsFilters/CPhaser.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "datamodel/Objects/IParamValueToText.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using PluginsFilters::CPhaser;

namespace {

using CChanges = std::initializer_list<std::pair<int, float>>;

// The parameter defaults with some values changed, in parameter units.
CParamsValues Values(CChanges changes = {})
{
  // In index order: Gain, Dry, Wet, Feedback, Stages, Depth, Rate, Shape, Phase. These have to
  // agree with the defaults that ParameterInfosShowTheirValues expects. Wet is 0, so a test that
  // leaves it alone hears just the dry path.
  const float defaults[CPhaser::kParamCount] = {0.f, 100.f, 0.f, 0.f, 4.f, 70.f, 0.4f, 0.f, 0.f};
  CParamsValues values(CPhaser::kParamCount, defaults);
  for (const auto& change : changes)
    values.SetValue(change.first, change.second);
  return values;
}

// Only the chain is heard, unscaled but for the 0 dB factor, and the LFO
// stands still: the coefficient is depth × the table at the phase offset.
CParamsValues ChainOnly(CChanges changes = {})
{
  CParamsValues values = Values({{CPhaser::kDry, 0.f}, {CPhaser::kWet, 100.f}, {CPhaser::kRate, 0.f}});
  for (const auto& change : changes)
    values.SetValue(change.first, change.second);
  return values;
}

// A single 1 in frame 0 and silence after it, so the output is the impulse response itself. The
// count has to be at least 1, because frame 0 is written.
std::vector<float> Impulse(int frames)
{
  std::vector<float> samples(static_cast<size_t>(frames), 0.f);
  samples[0] = 1.f;
  return samples;
}

// One block of a mono buffer through the phaser, into a fresh output buffer.
std::vector<float> RunBlock(CPhaser& phaser, std::vector<float> input, const IParamsVariations* variations = nullptr)
{
  const int frames = static_cast<int>(input.size());
  // The -7 lies outside what these tests expect as output, so a frame that the phaser skips shows
  // up as a mismatch instead of passing for silence.
  std::vector<float> output(input.size(), -7.f);
  CAudioStream in(input.data(), frames);
  CAudioStream out(output.data(), frames);
  CAudioStreamToStreams ins(&in, false);
  CAudioStreamToStreams outs(&out, false);
  phaser.Process(ins, outs, frames, variations);
  return output;
}

// The length of the output sets the frame count. The result is that of ProcessWithoutInput, which
// the silent-block test expects to be false even with feedback set.
bool RunSilent(CPhaser& phaser, std::vector<float>& output, const IParamsVariations* variations = nullptr)
{
  CAudioStream out(output.data(), static_cast<int>(output.size()));
  CAudioStreamToStreams outs(&out, false);
  return phaser.ProcessWithoutInput(outs, static_cast<int>(output.size()), variations);
}

// GoogleTest builds a new fixture for each test, so none inherits the LFO phase or the memories of
// another. Tests that need round LFO figures initialise again at 4096 Hz.
class CPhaserTest : public ::testing::Test
{
protected:
  void SetUp() override { phaser.Initialize(44100.0, nullptr, true); }

  // The linear factor of 0 dB through the decibel table (Dry 100 % is 1).
  float Unity() const
  {
    // A probe of its own leaves the phaser under test undisturbed. Expected samples are multiplied
    // by the result, about 1.000022, because even 0 dB is read from the table.
    CPhaser probe;
    probe.Initialize(44100.0, nullptr, true);
    return probe.GetDryGain();
  }

  CPhaser phaser;
};

} // namespace

TEST(CPhaserInfo, ParameterInfosShowTheirValues)
{
  // The last two fields are a sample value and the text it must give: 49.6 rounds to "50", 2.25
  // stages show as "2", 0.4 Hz keeps two decimals, and Feedback has a plus sign even at 0.
  const struct
  {
    const char* name;
    int type;
    float min, max, defaultValue;
    const char* unit;
    const char* description;
    float shown;
    const char* text;
  } expected[CPhaser::kParamCount] = {
    {"Gain", 2, -20.f, 20.f, 0.f, "dB", "", 3.f, "+3.0"},
    {"Dry", 2, 0.f, 100.f, 100.f, "%", "", 49.6f, "50"},
    {"Wet", 2, -100.f, 100.f, 0.f, "%", "", -20.f, "-20"},
    {"Feedback", 2, -100.f, 100.f, 0.f, "%", "", 0.f, "+0"},
    {"Stages", 2, 0.f, 32.f, 4.f, "", "Number of phasing stages", 2.25f, "2"},
    {"Depth", 2, 0.f, 100.f, 70.f, "%", "", 70.f, "70"},
    {"Rate", 2, 0.f, 20.f, 0.4f, "Hz", "", 0.4f, "0.40"},
    {"Shape", 1, 0.f, 1.f, 0.f, "", "0: Sine, 1:Triangle", 1.f, "Triangle"},
    {"Phase", 2, 0.f, 100.f, 0.f, "%", "", 25.f, "25"},
  };

  const CPhaser phaser;
  const auto& infos = phaser.GetInputParamInfos();
  ASSERT_EQ(infos.GetCount(), CPhaser::kParamCount);
  for (int i = 0; i < CPhaser::kParamCount; ++i)
  {
    const auto& e = expected[i];
    const auto& info = infos.GetAt(i);
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(info.GetName(), e.name);
    EXPECT_EQ(info.GetType(), e.type);
    EXPECT_EQ(info.GetMin(), e.min);
    EXPECT_EQ(info.GetMax(), e.max);
    EXPECT_EQ(info.GetDefault(), e.defaultValue);
    EXPECT_STREQ(info.GetUnit(), e.unit);
    EXPECT_STREQ(info.GetDescription(), e.description);
    // ValueToText hands back an array that the caller owns, hence the delete[] after the
    // comparison.
    char* text = nullptr;
    info.GetValueToText()->ValueToText(e.shown, &text);
    EXPECT_STREQ(text, e.text);
    delete[] text;
  }
  EXPECT_EQ(phaser.GetSetupParamInfos().GetCount(), 0);
  EXPECT_EQ(phaser.GetOutputParamInfos().GetCount(), 0);
}

TEST(CPhaserInfo, ProductProcessInfoAndSharedTables)
{
  // Neither phaser is initialised: the tables are there straight after construction. Equal
  // addresses show that the two instances share them.
  const CPhaser a;
  const CPhaser b;
  const auto& product = a.GetProductInfo();
  EXPECT_STREQ(product.GetName(), "Phaser");
  EXPECT_STREQ(product.GetVersion(), "2.0");
  EXPECT_STREQ(product.GetDescription(), "Analog Phaser Effect");
  EXPECT_NE(product.GetCopyright(), nullptr);
  EXPECT_EQ(&product, &b.GetProductInfo());

  const auto& pins = a.GetProcessInfo();
  ASSERT_EQ(pins.GetInputPins().GetCount(), 1);
  ASSERT_EQ(pins.GetOutputPins().GetCount(), 1);
  EXPECT_STREQ(pins.GetInputPins().GetAt(0).GetName(), "In");
  EXPECT_STREQ(pins.GetOutputPins().GetAt(0).GetName(), "Out");
  EXPECT_EQ(&pins, &b.GetProcessInfo());
  EXPECT_EQ(&a.GetLegacyPresets(), &b.GetLegacyPresets());
  EXPECT_EQ(a.GetTailLength(), 0);
  EXPECT_EQ(a.GetLatency(), 0);
}

TEST(CPhaserInfo, PresetsHoldValuesInRangeAndOneRandomPreset)
{
  const CPhaser phaser;
  const auto& presets = phaser.GetLegacyPresets();
  ASSERT_EQ(presets.GetPresetCount(), 9);
  EXPECT_EQ(presets.GetValuePresetCount(), 8);

  const char* names[] = {"Crunch", "Vibe", "Mod", "Treble", "Voice", "Deep Phase", "Bath", "No Effect", "Random"};
  const auto& infos = phaser.GetInputParamInfos();
  for (int p = 0; p < 9; ++p)
  {
    const auto& preset = presets.GetPreset(p);
    SCOPED_TRACE(names[p]);
    EXPECT_STREQ(preset.GetName(), names[p]);
    EXPECT_STREQ(preset.GetDescription(), "");
    ASSERT_EQ(preset.GetValues().GetCount(), CPhaser::kParamCount);
    // A kind other than 0 marks the random preset, whose entries are flags of 0 or 1 instead of
    // values in parameter units, so a range check would say nothing about them.
    if (preset.GetKind() != 0)
      continue;
    for (int i = 0; i < CPhaser::kParamCount; ++i)
    {
      EXPECT_GE(preset.GetValues().GetValue(i), infos.GetAt(i).GetMin()) << i;
      EXPECT_LE(preset.GetValues().GetValue(i), infos.GetAt(i).GetMax()) << i;
    }
  }

  // Spot checks on two presets. In index order, Mod is Gain -3 dB, Dry 100 %, Wet -60 %, Feedback
  // 50 %, 8 stages, Depth 83 %, Rate 8 Hz, triangle, Phase 0 %.
  const float mod[] = {-3.f, 100.f, -60.f, 50.f, 8.f, 83.f, 8.f, 1.f, 0.f};
  const float deepPhaseRate = 0.48f;
  for (int i = 0; i < CPhaser::kParamCount; ++i)
    EXPECT_EQ(presets.GetPreset(2).GetValues().GetValue(i), mod[i]) << i;
  EXPECT_EQ(presets.GetPreset(5).GetValues().GetValue(CPhaser::kRate), deepPhaseRate);

  // The random preset randomises everything but Gain and Phase.
  const auto& random = presets.GetPreset(8);
  EXPECT_EQ(random.GetKind(), 1);
  for (int i = 0; i < CPhaser::kParamCount; ++i)
    EXPECT_EQ(random.GetValues().GetValue(i), i == CPhaser::kGain || i == CPhaser::kPhase ? 0.f : 1.f) << i;
}

TEST_F(CPhaserTest, InitializeSetsTheDefaults)
{
  EXPECT_NEAR(phaser.GetDryGain(), 1.000022f, 1e-6f);
  EXPECT_EQ(phaser.GetWetGain(), 0.f);
  EXPECT_EQ(phaser.GetFeedback(), 0.f);
  // Written as the product because the comparison is exact, and 0.7f need not be the same float as
  // 70.f * 0.01f.
  EXPECT_EQ(phaser.GetDepth(), 70.f * 0.01f);
  EXPECT_EQ(phaser.GetStageCount(), 4);
  EXPECT_EQ(phaser.GetStageFraction(), 0.f);
  EXPECT_FALSE(phaser.IsTriangleCurrent());
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 0.0);
  // The table has 4096 points per cycle, so 0.4 Hz at 44100 Hz moves 4096 × 0.4 / 44100, about
  // 0.0372 points per sample. The cast starts from 0.4f because the parameter is a float; the
  // double 0.4 is a slightly different number.
  EXPECT_EQ(phaser.GetCurrentLFO().GetIncrement(), 4096.0 * static_cast<double>(0.4f) / 44100.0);
  EXPECT_EQ(phaser.GetCurrentLFO().GetOffset(), 0.f);
}

TEST(CPhaserLifecycle, ParametersBeforeInitializeAreIgnored)
{
  CPhaser phaser;
  phaser.SetParams(Values());
  EXPECT_EQ(phaser.GetDryGain(), 0.f);
  EXPECT_EQ(phaser.GetStageCount(), 0);
  EXPECT_EQ(phaser.GetCurrentLFO().GetIncrement(), 0.0);
}

TEST_F(CPhaserTest, ValuesOfTheWrongCountChangeNothing)
{
  // Ten entries, so that a count of 10 still reads inside the array. If they were applied, it
  // would show: Dry 0 makes the dry gain 0, and Stages 8 and Shape 1 differ from the defaults of 4
  // and 0.
  const float values[10] = {20.f, 0.f, 100.f, 50.f, 8.f, 10.f, 5.f, 1.f, 50.f, 1.f};
  for (int count : {8, 10})
  {
    phaser.SetParams(CParamsValues(count, values));
    EXPECT_NEAR(phaser.GetDryGain(), 1.000022f, 1e-6f) << count;
    EXPECT_EQ(phaser.GetStageCount(), 4) << count;
    EXPECT_FALSE(phaser.IsTriangleCurrent()) << count;
  }
}

TEST_F(CPhaserTest, GainGoesThroughTheDecibelTable)
{
  const auto gain = [&](float dB) {
    phaser.SetParams(Values({{CPhaser::kGain, dB}}));
    return phaser.GetDryGain();
  };
  // 0 dB falls between two table points, so it is not exactly 1.
  EXPECT_NE(gain(0.f), 1.f);
  EXPECT_NEAR(gain(0.f), 1.000022f, 1e-6f);
  EXPECT_FLOAT_EQ(gain(-20.f), 0.1f);
  EXPECT_FLOAT_EQ(gain(20.f), 10.f);
  EXPECT_NEAR(gain(-6.f), 0.501187f, 1e-4f);
  // Beyond the table's ±60 dB the ends hold.
  EXPECT_EQ(gain(80.f), gain(60.f));
  EXPECT_EQ(gain(-80.f), gain(-60.f));

  // -20 dB is a factor of 0.1, which scales both paths: 0.1 × 50 % = 0.05 for dry and 0.1 × -100 %
  // = -0.1 for wet.
  phaser.SetParams(Values({{CPhaser::kGain, -20.f}, {CPhaser::kDry, 50.f}, {CPhaser::kWet, -100.f}}));
  EXPECT_FLOAT_EQ(phaser.GetDryGain(), 0.05f);
  EXPECT_FLOAT_EQ(phaser.GetWetGain(), -0.1f);
}

TEST_F(CPhaserTest, StagesSplitIntoWholeStagesAndOnePartialStage)
{
  // Truncation gives the whole stages and the remainder is the partial one: 31.5 splits into 31
  // and 0.5. Values above 32 are capped without a fraction, so 40 gives 32 and 0. A value of -0.5
  // truncates to 0 stages and keeps its fraction of -0.5.
  const struct
  {
    float stages;
    int count;
    float fraction;
  } cases[] = {
    {0.f, 0, 0.f},   {2.25f, 2, 0.25f}, {4.f, 4, 0.f},      {31.5f, 31, 0.5f},
    {32.f, 32, 0.f}, {40.f, 32, 0.f},   {-0.5f, 0, -0.5f},
  };
  for (const auto& c : cases)
  {
    phaser.SetParams(Values({{CPhaser::kStages, c.stages}}));
    EXPECT_EQ(phaser.GetStageCount(), c.count) << c.stages;
    EXPECT_EQ(phaser.GetStageFraction(), c.fraction) << c.stages;
  }
}

// Impulse responses with the LFO standing still. Every listed sample is
// scaled by the 0 dB factor; all others must be 0.
TEST_F(CPhaserTest, ImpulseResponsesOfTheChain)
{
  const float unity = Unity();
  // A stage with coefficient c answers an impulse with -c, then 1 - c², and each further sample is
  // c times the one before. For c = 0.5 that is -0.5, 0.75, 0.375, 0.1875. For c = 0 it is a plain
  // one-sample delay, so 4 stages put the impulse at sample 4. With 2.25 stages the output mixes
  // 0.75 of the second stage with 0.25 of the third, which arrive at samples 2 and 3.
  const struct
  {
    const char* what;
    CParamsValues values;
    int frames;
    std::vector<std::pair<int, float>> samples;
  } cases[] = {
    {"depth 0 and 4 stages: a pure delay", ChainOnly({{CPhaser::kDepth, 0.f}}), 8, {{4, 1.f}}},
    {"32 stages", ChainOnly({{CPhaser::kDepth, 0.f}, {CPhaser::kStages, 32.f}}), 40, {{32, 1.f}}},
    {"2.25 stages: a quarter of a third stage",
     ChainOnly({{CPhaser::kDepth, 0.f}, {CPhaser::kStages, 2.25f}}),
     6,
     {{2, 0.75f}, {3, 0.25f}}},
    {"0 stages with feedback: a one-pole recursion",
     ChainOnly({{CPhaser::kStages, 0.f}, {CPhaser::kFeedback, 50.f}}),
     4,
     {{0, 1.f}, {1, 0.5f}, {2, 0.25f}, {3, 0.125f}}},
    {"one all-pass stage at c = 0.5 (phase 25 %: the sine's peak)",
     ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kDepth, 50.f}, {CPhaser::kPhase, 25.f}}),
     4,
     {{0, -0.5f}, {1, 0.75f}, {2, 0.375f}, {3, 0.1875f}}},
    {"phase 100 % reads the table where 0 % does (c = 0)",
     ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kPhase, 100.f}}),
     4,
     {{1, 1.f}}},
    {"a negative phase reads back from the end of the table (c = -0.5)",
     ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kDepth, 50.f}, {CPhaser::kPhase, -25.f}}),
     4,
     {{0, 0.5f}, {1, 0.75f}, {2, -0.375f}, {3, 0.1875f}}},
    // Position -3072.5 truncates to -3072 (the triangle's peak) and is
    // extrapolated along the falling side: 1 + 1/2048, where rounding down
    // would interpolate the rising side to 1 - 1/2048.
    {"a negative fractional position truncates toward zero",
     ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kDepth, 50.f}, {CPhaser::kShape, 1.f},
                {CPhaser::kPhase, -75.01220703125f}}),
     1,
     {{0, -0.5f * (1.f + 1.f / 2048.f)}}},
    {"wet -100 % against dry 100 %: the difference of input and chain",
     Values({{CPhaser::kDepth, 0.f}, {CPhaser::kStages, 1.f}, {CPhaser::kWet, -100.f}, {CPhaser::kRate, 0.f}}),
     3,
     {{0, 1.f}, {1, -1.f}}},
  };

  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A new phaser per case, since the memories of one response would otherwise ring into the
    // next.
    CPhaser filter;
    filter.Initialize(44100.0, nullptr, true);
    filter.SetParams(c.values);
    std::vector<float> expected(static_cast<size_t>(c.frames), 0.f);
    for (const auto& sample : c.samples)
      expected[static_cast<size_t>(sample.first)] = sample.second * unity;
    const std::vector<float> output = RunBlock(filter, Impulse(c.frames));
    for (int n = 0; n < c.frames; ++n)
      EXPECT_NEAR(output[static_cast<size_t>(n)], expected[static_cast<size_t>(n)], 1e-6f) << "sample " << n;
  }
}

TEST_F(CPhaserTest, DenormalsAreFlushedAtTheChainInput)
{
  // With 0 stages the chain passes its input straight on, so a denormal that got in would be heard
  // and fed back at 50 %. Both 1e-40 and 1e-41 lie below the smallest normal float, about
  // 1.18e-38.
  phaser.SetParams(ChainOnly({{CPhaser::kStages, 0.f}, {CPhaser::kFeedback, 50.f}}));
  const std::vector<float> output = RunBlock(phaser, {1e-40f, -1e-41f, 0.f});
  for (float sample : output)
  {
    EXPECT_EQ(sample, 0.f);
    // -0 compares equal to 0, so the sign bit is checked too: the negative denormal has to come
    // out as +0.
    EXPECT_FALSE(std::signbit(sample));
  }
}

// A NaN or an infinity costs only its own sample: the chain takes it in as
// silence, so the next sample is finite again; with the wet path off the
// output is the input from there on, as without the bad sample.
TEST(CPhaserNonFiniteInput, CostsOnlyItsSample)
{
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // The chain matters even with Wet at 0: as 0 × NaN is NaN, a bad value held in its memories
  // could still reach the output through the wet gain.
  const struct
  {
    const char* what;
    CParamsValues values;
    bool dryOnly;
  } settings[] = {
    {"dry only", Values(), true},
    {"swept, with feedback", Values({{CPhaser::kWet, 70.f}, {CPhaser::kFeedback, 60.f}, {CPhaser::kStages, 6.5f}}),
     false},
  };
  for (const auto& setting : settings)
  {
    for (float value : bad)
    {
      SCOPED_TRACE(std::string(setting.what) + ", " + std::to_string(value));
      CPhaser phaser;
      CPhaser reference;
      for (CPhaser* filter : {&phaser, &reference})
      {
        filter->Initialize(44100.0, nullptr, true);
        filter->SetParams(setting.values);
      }
      std::vector<float> input(64, 0.25f);
      const std::vector<float> clean = RunBlock(reference, input);
      input[10] = value;
      const std::vector<float> hit = RunBlock(phaser, input);
      // The frames before the bad one must match exactly, so it has no effect backwards in the
      // block. Frame 10 itself is left unchecked, since its dry part may carry the bad value.
      EXPECT_EQ(std::vector<float>(hit.begin(), hit.begin() + 10), std::vector<float>(clean.begin(), clean.begin() + 10));
      for (std::size_t n = 11; n < hit.size(); ++n)
      {
        EXPECT_TRUE(std::isfinite(hit[n])) << "sample " << n;
        // With the wet path on, the chain took in 0 where the reference took in 0.25, and feedback
        // carries that difference on, so just finiteness can be asked for.
        if (setting.dryOnly)
        {
          EXPECT_EQ(hit[n], clean[n]) << "sample " << n;
        }
      }

      // A further block shows that nothing bad stayed in the memories that outlast the first one.
      const std::vector<float> after = RunBlock(phaser, std::vector<float>(64, 0.25f));
      const std::vector<float> cleanAfter = RunBlock(reference, std::vector<float>(64, 0.25f));
      for (std::size_t n = 0; n < after.size(); ++n)
      {
        EXPECT_TRUE(std::isfinite(after[n])) << "sample " << n;
        if (setting.dryOnly)
        {
          EXPECT_EQ(after[n], cleanAfter[n]) << "sample " << n;
        }
      }
    }
  }
}

// Two phasers through one loop give, bit for bit, what each gives on its
// own, whatever their settings and ramp orders: alike but for the phase (the
// stereo phaser's channels, one coefficient update serving both) or not.
TEST(CPhaserPair, EachPhaserGivesItsOwnSamples)
{
  using COrders = std::vector<CParamsValues>;
  // Used as order 1, these are added after each sample. Stages, for example, climbs from 7.5 by
  // 0.02 a frame to about 13.5 after 300 frames, so the numbers of whole and partial stages change
  // within a block.
  const CParamsValues increments = Values({{CPhaser::kGain, 0.01f}, {CPhaser::kWet, 0.2f}, {CPhaser::kFeedback, 0.1f},
                                           {CPhaser::kStages, 0.02f}, {CPhaser::kDepth, -0.05f}, {CPhaser::kRate, 0.01f},
                                           {CPhaser::kShape, 0.005f}, {CPhaser::kPhase, 0.3f}});
  // Starts from zeros so that Phase alone moves. As order 1 this is a slope of -0.3 % per sample;
  // as order 2 it changes the slope by that amount after each sample.
  CParamsValues phaseOnly(CPhaser::kParamCount, std::vector<float>(CPhaser::kParamCount, 0.f).data());
  phaseOnly.SetValue(CPhaser::kPhase, -0.3f);
  const CParamsValues swept = Values({{CPhaser::kWet, 60.f}, {CPhaser::kFeedback, 40.f}, {CPhaser::kStages, 7.5f},
                                      {CPhaser::kRate, 3.f}});
  const CParamsValues leftSide = Values({{CPhaser::kWet, 60.f}, {CPhaser::kFeedback, 40.f}, {CPhaser::kStages, 7.5f},
                                         {CPhaser::kRate, 3.f}, {CPhaser::kPhase, -20.f}});
  const struct
  {
    const char* what;
    // Element k is order k of the variations; an empty list means that none are passed.
    COrders left;
    COrders right;
  } cases[] = {
    {"alike but for the phase, ramping", {leftSide, increments, phaseOnly}, {swept, increments, phaseOnly}},
    {"different ramps", {swept, increments}, {leftSide, phaseOnly}},
    {"different orders", {swept, increments, phaseOnly}, {leftSide, increments}},
    {"one ramping, one still", {swept, increments}, {leftSide}},
    {"no variations on one side", {}, {swept, increments}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // One set runs through ProcessPair, the other through Process. Both keep their state over the
    // four block lengths, so a deviation left behind by one block would show in the next.
    CPhaser pair[2];
    CPhaser alone[2];
    for (int side = 0; side < 2; ++side)
    {
      pair[side].Initialize(44100.0, nullptr, true);
      alone[side].Initialize(44100.0, nullptr, true);
    }
    for (int frames : {300, 1, 5, 64})
    {
      SCOPED_TRACE(std::to_string(frames) + " frames");
      CPhaser::SChannel channels[2];
      std::vector<float> input[2];
      std::vector<float> output[2];
      std::vector<float> expected[2];
      for (int side = 0; side < 2; ++side)
      {
        const COrders& orders = side == 0 ? c.left : c.right;
        CParamsVariations variations(static_cast<int>(orders.size()), CPhaser::kParamCount);
        for (std::size_t k = 0; k < orders.size(); ++k)
          variations.SetOrder(static_cast<int>(k), orders[k]);
        const IParamsVariations* given = orders.empty() ? nullptr : &variations;
        // The sides get different sines, sin(0.2 n) and sin(0.3 n), so samples mixed up between
        // the two phasers would be noticed.
        for (int n = 0; n < frames; ++n)
          input[side].push_back(std::sin(0.1f * static_cast<float>(n * (side + 2))) * 0.7f);
        output[side].assign(input[side].size(), -7.f);
        // BeginBlock takes the block's orders and its result goes into the channel, so it is
        // called once for each phaser and block, before ProcessPair. Both strides are 1 because
        // the buffers are mono.
        channels[side] = {&pair[side], pair[side].BeginBlock(given), input[side].data(), 1, output[side].data(), 1};
        expected[side] = RunBlock(alone[side], input[side], given);
      }
      {
        // The inner scope confines the counter to ProcessPair; the vectors set up around it do
        // allocate.
        const Tessel::Testing::CAllocationCounter counter;
        CPhaser::ProcessPair(channels[0], channels[1], frames);
        EXPECT_EQ(counter.GetCount(), 0u);
      }
      for (int side = 0; side < 2; ++side)
      {
        ASSERT_EQ(output[side].size(), expected[side].size());
        // memcmp compares bits, where == would let +0 pass for -0.
        EXPECT_EQ(std::memcmp(output[side].data(), expected[side].data(), output[side].size() * sizeof(float)), 0)
          << "side " << side;
      }
    }
  }
}

TEST_F(CPhaserTest, StreamsAreSteppedByTheirStrides)
{
  phaser.SetParams(ChainOnly({{CPhaser::kDepth, 0.f}, {CPhaser::kStages, 1.f}}));
  const float unity = Unity();

  // Channel 0 of an interleaved pair, processed in place.
  std::vector<float> interleaved = {1.f, 9.f, 2.f, 9.f, 3.f, 9.f};
  CAudioStream channel(interleaved.data(), 6, 2);
  CAudioStreamToStreams streams(&channel, false);
  // Input and output are the same memory, so each frame has to be read before it is written. The
  // one-stage delay turns 1, 2, 3 into 0, 1, 2 and keeps the 3 for the next block. The 9s belong
  // to the other channel and must survive.
  phaser.Process(streams, streams, 3, nullptr);
  const std::vector<float> expected = {0.f, 9.f, 1.f * unity, 9.f, 2.f * unity, 9.f};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_FLOAT_EQ(interleaved[i], expected[i]) << i;

  // A silent input of stride 0 reads one zero for every frame; the delayed
  // 3 comes out first.
  CEmptyStream silence(3);
  CAudioStreamToStreams silent(&silence, false);
  std::vector<float> output(3, -7.f);
  CAudioStream out(output.data(), 3);
  CAudioStreamToStreams outs(&out, false);
  phaser.Process(silent, outs, 3, nullptr);
  EXPECT_FLOAT_EQ(output[0], 3.f * unity);
  EXPECT_EQ(output[1], 0.f);
  EXPECT_EQ(output[2], 0.f);
}

TEST_F(CPhaserTest, TheLFOAdvancesByItsIncrementAndWrapsOncePerBlock)
{
  // At 4096 Hz the increment in table points equals the rate in Hz, so the phases below are whole
  // numbers. SetParams has to follow, since Initialize leaves the increment as it was.
  phaser.Initialize(4096.0, nullptr, false);
  phaser.SetParams(Values({{CPhaser::kRate, 1.f}, {CPhaser::kPhase, 25.f}}));
  const auto& lfo = phaser.GetCurrentLFO();
  EXPECT_EQ(lfo.GetIncrement(), 1.0);
  EXPECT_EQ(lfo.GetOffset(), 1024.f);

  RunBlock(phaser, std::vector<float>(10, 0.5f));
  EXPECT_EQ(lfo.GetPhase(), 10.0);
  RunBlock(phaser, std::vector<float>(5000, 0.5f));
  // 10 + 5000 = 5010 lies past the end of the table, so one subtraction of 4096 leaves 914.
  EXPECT_EQ(lfo.GetPhase(), 5010.0 - 4096.0);
}

// Orders in internal units of Dry, on a constant input with Wet 0: the output
// is the Dry trajectory. The first sample uses order 0 exactly.
TEST_F(CPhaserTest, RampOrdersAreFollowedSampleBySample)
{
  const float unity = Unity();
  // For {0, 0, 10} the increment grows before it is added: it is 10, 20, then 30 %, which takes
  // Dry through 0, 10, 30 and 60 %. The 1000 in the fourth order would throw the last sample far
  // off if it were used.
  const struct
  {
    const char* what;
    std::vector<float> dryOrders;
    std::vector<float> dry;
  } cases[] = {
    {"one order: constant", {50.f}, {0.5f, 0.5f, 0.5f, 0.5f}},
    {"two orders: linear", {0.f, 25.f}, {0.f, 0.25f, 0.5f, 0.75f}},
    {"three orders: the increment ramps too", {0.f, 0.f, 10.f}, {0.f, 0.1f, 0.3f, 0.6f}},
    {"a fourth order is ignored", {0.f, 0.f, 10.f, 1000.f}, {0.f, 0.1f, 0.3f, 0.6f}},
  };

  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const int orders = static_cast<int>(c.dryOrders.size());
    CParamsVariations variations(orders, CPhaser::kParamCount);
    // Order 0 sets Dry outright, so a case does not depend on where the previous ramp ended.
    variations.SetOrder(0, Values({{CPhaser::kDry, c.dryOrders[0]}}));
    for (int k = 1; k < orders; ++k)
      variations.GetOrderValues(k).SetValue(CPhaser::kDry, c.dryOrders[static_cast<size_t>(k)]);

    const std::vector<float> output = RunBlock(phaser, std::vector<float>(4, 1.f), &variations);
    for (size_t n = 0; n < 4; ++n)
      EXPECT_FLOAT_EQ(output[n], c.dry[n] * unity) << "sample " << n;
  }

  // After a ramp, the coefficients hold the values reached after the last
  // sample; a block without variations carries on with them.
  CParamsVariations ramp(2, CPhaser::kParamCount);
  ramp.SetOrder(0, Values({{CPhaser::kDry, 0.f}}));
  ramp.GetOrderValues(1).SetValue(CPhaser::kDry, 25.f);
  RunBlock(phaser, std::vector<float>(4, 1.f), &ramp);
  // The samples used 0, 25, 50 and 75 %, and the update after the fourth brings Dry to 100 %.
  EXPECT_FLOAT_EQ(phaser.GetDryGain(), unity);
  const std::vector<float> after = RunBlock(phaser, std::vector<float>(2, 1.f));
  EXPECT_FLOAT_EQ(after[1], unity);
}

TEST_F(CPhaserTest, OnlyAShapeOfExactlyOneIsTheTriangle)
{
  // Each frame is followed by one update, so the increment is added once per frame: 4 × 0.25 is
  // exactly 1 in binary, while 4 × 0.2499 ends near 0.9996.
  const struct
  {
    float shape;
    float increment;
    int frames;
    bool triangle;
  } cases[] = {
    {0.f, 0.25f, 4, true},       // reaches 1.0 at the last update
    {0.f, 0.2499f, 4, false},    // stops short of 1.0
    {1.f, -0.25f, 1, false},     // leaves 1.0 at the first update
    {1.f, 0.f, 1, true},
    {0.5f, 0.f, 1, false},
    {1.5f, 0.f, 1, false},       // only exactly 1
  };
  for (const auto& c : cases)
  {
    CParamsVariations variations(2, CPhaser::kParamCount);
    variations.SetOrder(0, Values({{CPhaser::kShape, c.shape}}));
    variations.GetOrderValues(1).SetValue(CPhaser::kShape, c.increment);
    RunBlock(phaser, std::vector<float>(static_cast<size_t>(c.frames), 0.1f), &variations);
    EXPECT_EQ(phaser.IsTriangleCurrent(), c.triangle) << c.shape << " + " << c.increment;
  }
}

TEST_F(CPhaserTest, SwitchingShapeKeepsTheLFOPhase)
{
  phaser.Initialize(4096.0, nullptr, false);
  phaser.SetParams(Values({{CPhaser::kRate, 2.f}}));
  RunBlock(phaser, std::vector<float>(50, 0.1f));
  ASSERT_EQ(phaser.GetCurrentLFO().GetPhase(), 100.0);

  phaser.SetParams(Values({{CPhaser::kRate, 2.f}, {CPhaser::kShape, 1.f}}));
  ASSERT_TRUE(phaser.IsTriangleCurrent());
  // The phase goes over to the other shape; starting again from 0 would make the sweep jump.
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 100.0);
  EXPECT_EQ(phaser.GetCurrentLFO().GetIncrement(), 2.0);

  RunBlock(phaser, std::vector<float>(10, 0.1f));
  phaser.SetParams(Values({{CPhaser::kRate, 2.f}}));
  EXPECT_FALSE(phaser.IsTriangleCurrent());
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 120.0);
}

TEST_F(CPhaserTest, SilentBlocksWriteSilenceClearTheMemoriesAndMoveTheLFOByFrames)
{
  phaser.Initialize(4096.0, nullptr, false);
  // Feedback of 90 % keeps the impulse circulating in the memories, so the check for silence
  // further down means something.
  phaser.SetParams(ChainOnly({{CPhaser::kFeedback, 90.f}, {CPhaser::kRate, 2.f}}));
  RunBlock(phaser, Impulse(8));
  ASSERT_EQ(phaser.GetCurrentLFO().GetPhase(), 16.0);

  std::vector<float> output(100, -7.f);
  EXPECT_FALSE(RunSilent(phaser, output));
  for (float sample : output)
    EXPECT_EQ(sample, 0.f);
  // 100 frames move the phase 100 table points, whatever the increment.
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 116.0);

  // Nothing rings on: the feedback and stage memories were cleared.
  for (float sample : RunBlock(phaser, std::vector<float>(16, 0.f)))
    EXPECT_EQ(sample, 0.f);

  // A long silent block wraps the phase; the block's first values are applied.
  CParamsVariations variations(2, CPhaser::kParamCount);
  // The phase is 148 by now: 116 plus the 16 frames above at 2 points each. The 5000 silent frames
  // bring it to 5148, which wraps to 1052. Depth stays at its order 0 value of 10 %, as a silent
  // block does not follow the slope of 1 % per frame.
  variations.SetOrder(0, ChainOnly({{CPhaser::kDepth, 10.f}}));
  variations.GetOrderValues(1).SetValue(CPhaser::kDepth, 1.f);
  std::vector<float> longBlock(5000, -7.f);
  EXPECT_FALSE(RunSilent(phaser, longBlock, &variations));
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 148.0 + 5000.0 - 4096.0);
  EXPECT_EQ(phaser.GetDepth(), 10.f * 0.01f);
}

TEST_F(CPhaserTest, UnusableStreamsAreHandledWithoutWriting)
{
  phaser.Initialize(4096.0, nullptr, false);
  phaser.SetParams(Values({{CPhaser::kRate, 1.f}}));
  // Five frames at 1 point each put the phase at 5, so a move or a reset by the calls below would
  // be seen.
  RunBlock(phaser, std::vector<float>(5, 0.1f));

  // No input or no output stream: nothing is written and the LFO stays.
  std::vector<float> buffer(4, -7.f);
  CAudioStream stream(buffer.data(), 4);
  CAudioStreamToStreams some(&stream, false);
  CAudioStreamToStreams none(nullptr, false);
  phaser.Process(none, some, 4, nullptr);
  phaser.Process(some, none, 4, nullptr);
  for (float sample : buffer)
    EXPECT_EQ(sample, -7.f);
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 5.0);

  // 0 frames: the block's values are taken, nothing is written.
  CParamsVariations variations(1, CPhaser::kParamCount);
  variations.SetOrder(0, Values({{CPhaser::kRate, 1.f}, {CPhaser::kDepth, 20.f}}));
  // Depth goes from 70 % to 20 % although no frame is processed, so taking up a block's orders
  // does not depend on its length.
  phaser.Process(some, some, 0, &variations);
  EXPECT_EQ(phaser.GetDepth(), 20.f * 0.01f);
  EXPECT_EQ(buffer[0], -7.f);
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 5.0);

  // A stream without data reads silence; one that cannot be written still
  // runs the block, so the LFO moves on.
  CAudioStream noData;
  CAudioStreamToStreams empty(&noData, false);
  CEmptyStream readOnly(4);
  CAudioStreamToStreams unwritable(&readOnly, false);
  phaser.Process(empty, unwritable, 4, nullptr);
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 9.0);
}

TEST_F(CPhaserTest, InitializeAgainKeepsParametersAndClearsState)
{
  phaser.SetParams(ChainOnly({{CPhaser::kFeedback, 90.f}, {CPhaser::kRate, 5.f}}));
  RunBlock(phaser, Impulse(64));
  // At 44100 Hz, 5 Hz is 4096 × 5 / 44100, about 0.464 points per sample; at 48000 Hz it would be
  // about 0.427, so the two can be told apart.
  const double increment = phaser.GetCurrentLFO().GetIncrement();

  phaser.Initialize(48000.0, nullptr, false);
  EXPECT_EQ(phaser.GetFeedback(), 90.f * 0.01f);
  EXPECT_EQ(phaser.GetCurrentLFO().GetPhase(), 0.0);
  // The increment keeps the old rate until the next coefficient update.
  EXPECT_EQ(phaser.GetCurrentLFO().GetIncrement(), increment);
  for (float sample : RunBlock(phaser, std::vector<float>(16, 0.f)))
    EXPECT_EQ(sample, 0.f);
}

TEST_F(CPhaserTest, AClonesLFOStandsStillUntilItsNextUpdate)
{
  phaser.SetParams(
    ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kPhase, 25.f}, {CPhaser::kRate, 3.f}, {CPhaser::kShape, 1.f}}));
  RunBlock(phaser, std::vector<float>(32, 0.f));

  // Clone returns a filter that the caller owns. The cast to a reference throws if that is not a
  // CPhaser, so the test fails there instead of carrying on.
  std::unique_ptr<IFilter> copy(phaser.Clone());
  auto& clone = dynamic_cast<CPhaser&>(*copy);
  EXPECT_TRUE(clone.IsTriangleCurrent());
  EXPECT_EQ(clone.GetCurrentLFO().GetPhase(), 0.0);
  EXPECT_EQ(clone.GetCurrentLFO().GetIncrement(), 0.0);
  EXPECT_EQ(clone.GetCurrentLFO().GetOffset(), 0.f);
  EXPECT_EQ(clone.GetDepth(), phaser.GetDepth());
  EXPECT_EQ(clone.GetSampleRate(), phaser.GetSampleRate());
  EXPECT_EQ(clone.GetInputParamInfos().GetCount(), CPhaser::kParamCount);

  // The table reads 0 at phase 0: until its next update the clone's stage is
  // a one-sample delay, while the source's is not.
  const float unity = Unity();
  const std::vector<float> cloned = RunBlock(clone, Impulse(3));
  EXPECT_NEAR(cloned[0], 0.f, 1e-7f);
  EXPECT_NEAR(cloned[1], unity, 1e-6f);
  // The source reads the triangle about 9 points past its peak at 1024, so its coefficient is
  // close to 0.7 × 0.99 and the first sample is about -0.69.
  EXPECT_LT(RunBlock(phaser, Impulse(3))[0], -0.5f);

  clone.SetParams(
    ChainOnly({{CPhaser::kStages, 1.f}, {CPhaser::kPhase, 25.f}, {CPhaser::kRate, 3.f}, {CPhaser::kShape, 1.f}}));
  EXPECT_EQ(clone.GetCurrentLFO().GetIncrement(), phaser.GetCurrentLFO().GetIncrement());
}

TEST_F(CPhaserTest, AClonesMemoriesAreCopies)
{
  phaser.SetParams(ChainOnly({{CPhaser::kDepth, 0.f}}));
  std::vector<float> input(8, 0.f);
  // Four stages at depth 0 delay by 4 samples: the impulse at 6 is due at 10, which is frame 2 of
  // the next block.
  input[6] = 1.f;
  RunBlock(phaser, input);

  std::unique_ptr<IFilter> clone(phaser.Clone());
  // The source runs first. If the clone shared its memories, this run would drain them and the
  // clone's output would differ.
  const std::vector<float> fromSource = RunBlock(phaser, std::vector<float>(4, 0.f));
  const std::vector<float> fromClone = RunBlock(dynamic_cast<CPhaser&>(*clone), std::vector<float>(4, 0.f));
  EXPECT_GT(fromSource[2], 0.9f);
  EXPECT_EQ(fromClone, fromSource);
}

TEST_F(CPhaserTest, BlocksAllocateNothing)
{
  phaser.SetParams(Values({{CPhaser::kStages, 32.f}}));
  CDynamicParamsVariations variations(2, CPhaser::kParamCount);
  const CParamsValues start = Values({{CPhaser::kStages, 31.5f}, {CPhaser::kWet, 50.f}});
  for (int i = 0; i < CPhaser::kParamCount; ++i)
  {
    variations.GetOrderValues(0).SetValue(i, start.GetValue(i));
    variations.GetOrderValues(1).SetValue(i, 0.f);
  }
  variations.GetOrderValues(1).SetValue(CPhaser::kDepth, 0.01f);
  // 512 steps of 1/512 add up to exactly 1, so the switch to the triangle falls inside the
  // measured block, at its last update.
  variations.GetOrderValues(1).SetValue(CPhaser::kShape, 1.f / 512.f);
  variations.GetOrderValues(1).SetValue(CPhaser::kGain, 0.01f);

  std::vector<float> buffer(512, 0.25f);
  CAudioStream stream(buffer.data(), 512);
  CAudioStreamToStreams streams(&stream, false);
  const CParamsValues values = Values();

  // Created after the buffers, streams and values, so that the count covers the processing calls
  // alone: a ramped block in place, a silent one, SetParams, and a block without variations.
  const Tessel::Testing::CAllocationCounter counter;
  phaser.Process(streams, streams, 512, &variations);
  phaser.ProcessWithoutInput(streams, 512, &variations);
  phaser.SetParams(values);
  phaser.Process(streams, streams, 512, nullptr);
  EXPECT_EQ(counter.GetCount(), 0u);
}
