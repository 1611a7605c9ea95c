#include "audio/PluginsFilters/CPhaser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/CoreUtilities/TCollection.h"
#include "foundation/Core/TLinearInterpolator.h"
#include "foundation/Core/TLookupTable.h"
#include "math/FunctionsLibrary.h"

namespace PluginsFilters {

using Tessel::Audio::DSP::CLegacyPreset;
using Tessel::Audio::DSP::CLegacyPresets;
using Tessel::Audio::DSP::CParamsValues;
using Tessel::Audio::DSP::CProcessInfo;
using Tessel::Audio::DSP::IAudioStream;
using Tessel::Audio::DSP::ILegacyPresets;
using Tessel::Audio::DSP::IParamsVariations;
using Tessel::Audio::DSP::IProcessInfo;
using Tessel::Audio::DSP::Algorithm::CLFO;
using Tessel::Audio::DSP::Algorithm::CLFOFrequencySettings;
using Tessel::DataModel::Objects::CEnumToText;
using Tessel::DataModel::Objects::CParamInfo;
using Tessel::DataModel::Objects::CParamValueToText;
using Tessel::DataModel::Objects::CProductInfo;
using Tessel::DataModel::Objects::IConstParamInfo;

namespace {

// Percentages reach the filter as shown to the user.
constexpr float kPercent = 0.01f;

using CParamInfos = Tessel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo>;
using CDecibelTable = Tessel::Core::TLookupTable<float, Tessel::Core::TLinearInterpolator<float, float>>;

CParamValueToText* Format(const char* format) { return new CParamValueToText(format, false, "{value}"); }

const CParamInfos& PhaserParamInfos()
{
  static const CParamInfo s_infos[CPhaser::kParamCount] = {
    CParamInfo(2, -20.f, 20.f, 0.f, "Gain", "dB", "", Format("%+.1f")),
    CParamInfo(2, 0.f, 100.f, 100.f, "Dry", "%", "", Format("%.0f")),
    CParamInfo(2, -100.f, 100.f, 0.f, "Wet", "%", "", Format("%+.0f")),
    CParamInfo(2, -100.f, 100.f, 0.f, "Feedback", "%", "", Format("%+.0f")),
    CParamInfo(2, 0.f, 32.f, 4.f, "Stages", "", "Number of phasing stages", Format("%.0f")),
    CParamInfo(2, 0.f, 100.f, 70.f, "Depth", "%", "", Format("%.0f")),
    CParamInfo(2, 0.f, 20.f, 0.4f, "Rate", "Hz", ""),
    CParamInfo(1, 0.f, 1.f, 0.f, "Shape", "", "0: Sine, 1:Triangle", new CEnumToText("Sine;Triangle", 0)),
    CParamInfo(2, 0.f, 100.f, 0.f, "Phase", "%", "", Format("%.0f")),
  };
  static const CParamInfos s_collection(CPhaser::kParamCount, s_infos);
  return s_collection;
}

// Output gain in dB to a linear factor: a power function is too slow for a
// per-sample ramp, so it is read from a table shared by every phaser.
__attribute__((noinline)) const CDecibelTable& BuildDecibelTable()
{
  static const CDecibelTable s_table(1024, -60.f, 60.f, &Tessel::Math::FunctionsLibrary::FromdB);
  return s_table;
}

// Called for every coefficient update of a ramp: after the first, only the
// guard's test, inline.
inline const CDecibelTable& DecibelTable()
{
  static const CDecibelTable& s_table = BuildDecibelTable();
  return s_table;
}

constexpr std::uint32_t kExponentBits = 0x7F800000u;

inline std::uint32_t ExponentBits(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits & kExponentBits;
}

// A value whose exponent bits are all zero (zero or a denormal) becomes +0,
// so that the recursive stages and the feedback path never run on denormals.
// A test and a branch that is almost never taken: written as a select, the
// compiler puts the test on the chain's serial dependency, where it doubles
// each stage's latency.
inline float Flush(float value)
{
  if (__builtin_expect(ExponentBits(value) == 0, 0))
    return 0.0f;
  return value;
}

// Flush, and a NaN or an infinity becomes +0 too: where the chain takes a
// sample in, a non-finite one would otherwise stay in the memories and spoil
// every later sample (0 times NaN is NaN, so even with the wet path off).
// Finite input passes unchanged.
inline float FlushToFinite(float value)
{
  const std::uint32_t exponent = ExponentBits(value);
  if (__builtin_expect(exponent == 0 || exponent == kExponentBits, 0))
    return 0.0f;
  return value;
}

} // namespace

CPhaser::CPhaser()
  : m_currentLFO(&m_sineLFO), m_triangleLFO(kLFOSize), m_sineLFO(kLFOSize)
{
  SetInputParamInfos(PhaserParamInfos());
  m_sineLFO.FillSine(-1.0f, 1.0f);
  m_triangleLFO.FillTriangle();
}

CPhaser::CPhaser(const CPhaser& other)
  : CBaseCoreDSPFilter(other),
    m_dryGain(other.m_dryGain),
    m_wetGain(other.m_wetGain),
    m_depth(other.m_depth),
    m_feedback(other.m_feedback),
    m_stageCount(other.m_stageCount),
    m_stageFraction(other.m_stageFraction),
    m_currentLFO(other.IsTriangleCurrent() ? &m_triangleLFO : &m_sineLFO),
    m_feedbackMemory(other.m_feedbackMemory),
    m_triangleLFO(kLFOSize),
    m_sineLFO(kLFOSize)
{
  for (int k = 0; k < kOrderCount; ++k)
    for (int i = 0; i < kParamCount; ++i)
      m_params[k][i] = other.m_params[k][i];
  for (int j = 0; j < kMaxStages; ++j)
  {
    m_inputMemories[j] = other.m_inputMemories[j];
    m_outputMemories[j] = other.m_outputMemories[j];
  }
  m_sineLFO.FillSine(-1.0f, 1.0f);
  m_triangleLFO.FillTriangle();
}

CPhaser::~CPhaser() = default;

Tessel::Audio::DSP::IFilter* CPhaser::Clone() const { return new CPhaser(*this); }

const CProductInfo& CPhaser::GetProductInfo() const
{
  static const CProductInfo s_info("Phaser", "2.0", "Copyright (c) Quorvane", "Analog Phaser Effect");
  return s_info;
}

const ILegacyPresets& CPhaser::GetLegacyPresets() const
{
  // Values in parameter units. The random preset's values are flags: 1 = the
  // parameter gets a random value, 0 = it keeps its own.
  static const float s_values[][kParamCount] = {
    // Gain  Dry   Wet    Feedb. Stages Depth Rate   Shape Phase
    {-3.f, 28.f, -84.f, -47.f, 28.f, 82.f, 0.1f, 0.f, 0.f},
    {-3.f, 50.f, 67.f, 39.f, 32.f, 30.f, 5.f, 0.f, 0.f},
    {-3.f, 100.f, -60.f, 50.f, 8.f, 83.f, 8.f, 1.f, 0.f},
    {-3.f, 0.f, 80.f, -80.f, 5.f, 79.f, 0.24f, 0.f, 0.f},
    {-3.f, 57.f, -43.f, -27.f, 22.f, 18.f, 10.f, 0.f, 0.f},
    {-3.f, 96.f, -100.f, -84.f, 23.f, 72.f, 0.48f, 1.f, 0.f},
    {-3.f, 0.f, -60.f, 80.f, 20.f, 74.f, 0.1f, 0.f, 0.f},
    {0.f, 100.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f},
    {0.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 0.f},
  };
  static const CLegacyPreset s_presets[] = {
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[0]), "Crunch", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[1]), "Vibe", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[2]), "Mod", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[3]), "Treble", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[4]), "Voice", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[5]), "Deep Phase", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[6]), "Bath", ""),
    CLegacyPreset(0, CParamsValues(kParamCount, s_values[7]), "No Effect", ""),
    CLegacyPreset(1, CParamsValues(kParamCount, s_values[8]), "Random", ""),
  };
  static const CLegacyPresets s_list(static_cast<int>(sizeof s_presets / sizeof s_presets[0]), s_presets);
  return s_list;
}

const IProcessInfo& CPhaser::GetProcessInfo() const
{
  static const CProcessInfo s_info(1, 1);
  return s_info;
}

void CPhaser::SetParams(const Values& values)
{
  if (m_sampleRate == 0.0)
    return;
  ReadValues(values, kValues);
  UpdateCoefficients();
}

void CPhaser::ReadValues(const Values& values, int order)
{
  if (values.GetCount() != kParamCount)
    return;
  float* block = m_params[order];
  block[kGain] = values.GetValue(kGain);
  block[kDry] = values.GetValue(kDry) * kPercent;
  block[kWet] = values.GetValue(kWet) * kPercent;
  block[kFeedback] = values.GetValue(kFeedback) * kPercent;
  block[kStages] = values.GetValue(kStages);
  block[kDepth] = values.GetValue(kDepth) * kPercent;
  block[kRate] = values.GetValue(kRate);
  block[kShape] = values.GetValue(kShape);
  block[kPhase] = values.GetValue(kPhase) * kPercent;
}

// Forced inline: at -O2 the compiler keeps it out of line, and a ramp calls
// it for every sample (through the library's symbol table, at that, since
// the library is built as position-independent code).
__attribute__((always_inline)) inline void CPhaser::UpdateCoefficients()
{
  const float* values = m_params[kValues];

  const float gain = DecibelTable().GetValue(values[kGain]);
  m_dryGain = gain * values[kDry];
  m_wetGain = gain * values[kWet];
  m_feedback = values[kFeedback];

  // The stages beyond the whole ones weigh in as one partial stage; a
  // negative count (outside the range) weighs a partial stage at index 0.
  const float stages = values[kStages];
  if (stages >= static_cast<float>(kMaxStages))
  {
    m_stageCount = kMaxStages;
    m_stageFraction = 0.0f;
  }
  else if (stages > static_cast<float>(std::numeric_limits<int>::min()))
  {
    const int whole = static_cast<int>(stages);
    m_stageCount = whole > 0 ? whole : 0;
    m_stageFraction = stages - static_cast<float>(whole);
  }
  else
  {
    // NaN, or too far below the range for a count: no stage at all.
    m_stageCount = 0;
    m_stageFraction = 0.0f;
  }

  m_depth = values[kDepth];
  UpdateLFO(values[kShape], values[kRate], values[kPhase]);
}

inline void CPhaser::UpdateLFO(float shape, float rate, float phase)
{
  SelectLFO(shape);
  m_currentLFO->SetFrequency(CLFOFrequencySettings{static_cast<double>(rate), phase}, m_sampleRate);
}

inline void CPhaser::SelectLFO(float shape)
{
  // Only exactly 1 is the triangle, so a shape ramp switches at its end; the
  // LFO taking over keeps the phase reached.
  CLFO* lfo = shape == 1.0f ? &m_triangleLFO : &m_sineLFO;
  if (lfo != m_currentLFO)
  {
    lfo->SetPhase(m_currentLFO->GetPhase());
    m_currentLFO = lfo;
  }
}

// Runs after every sample of a ramp, so written as vector additions of four
// parameters at a time, which -O2 would leave as nine scalar ones: the same
// additions, lane by lane.
inline void CPhaser::AdvanceRamps(int orders)
{
  using SFloat4 = float __attribute__((vector_size(16)));
  for (int k = orders - 2; k >= 0; --k)
  {
    float* values = m_params[k];
    const float* increments = m_params[k + 1];
    for (int i = 0; i + 4 <= kParamCount; i += 4)
    {
      SFloat4 value;
      SFloat4 increment;
      std::memcpy(&value, values + i, sizeof value);
      std::memcpy(&increment, increments + i, sizeof increment);
      value += increment;
      std::memcpy(values + i, &value, sizeof value);
    }
    for (int i = kParamCount / 4 * 4; i < kParamCount; ++i)
      values[i] += increments[i];
  }
}

// What the chain of one sample needs: the coefficient read from the LFO and
// the derived fields as the last coefficient update left them. Taken before
// the ramps move on, so that the next sample's coefficients and LFO read can
// come first in the loop: they do not depend on the chain, and the processor
// prepares them while the chain, one long serial dependency, runs.
struct CPhaser::SSample
{
  float coefficient;
  float feedback;
  int stageCount;
  float stageFraction;
  float dryGain;
  float wetGain;
};

inline float CPhaser::NextCoefficient() { return m_currentLFO->GetNextValue() * m_depth; }

inline CPhaser::SSample CPhaser::TakeSample(float coefficient) const
{
  return {coefficient, m_feedback, m_stageCount, m_stageFraction, m_dryGain, m_wetGain};
}

// After a sample has been taken: the ramps and the coefficients move on (with
// two or three orders), then the LFO is read for the next sample, if any.
// Forced inline, as UpdateCoefficients is: once per sample.
__attribute__((always_inline)) inline float CPhaser::MoveOn(int orders, bool next)
{
  if (orders > 1)
  {
    AdvanceRamps(orders);
    UpdateCoefficients();
  }
  return next ? NextCoefficient() : 0.0f;
}

// Bitwise, so that -0 and +0 or two NaNs are told apart as the arithmetic
// would tell them.
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// True when this phaser's ramps would give the other's coefficients sample
// by sample, its LFO's aside: the same derived fields and, in the orders
// used, the same parameters but the phase, at the same usable sample rate
// (so that the LFO increments are equal too). So it is for the two channels
// of the stereo phaser, which get the same values and ramps.
bool CPhaser::IsTwinOf(const CPhaser& other, int orders) const
{
  if (m_sampleRate != other.m_sampleRate || m_sampleRate == 0.0)
    return false;
  if (!SameBits(m_dryGain, other.m_dryGain) || !SameBits(m_wetGain, other.m_wetGain) ||
      !SameBits(m_depth, other.m_depth) || !SameBits(m_feedback, other.m_feedback) ||
      m_stageCount != other.m_stageCount || !SameBits(m_stageFraction, other.m_stageFraction))
    return false;
  for (int k = 0; k < orders; ++k)
    for (int i = 0; i < kParamCount; ++i)
      if (i != kPhase && !SameBits(m_params[k][i], other.m_params[k][i]))
        return false;
  return true;
}

// MoveOn for the twin of a phaser that has just moved on: only the phase
// ramps here, the rest is the twin's (see ProcessPair), the LFO increment
// included.
__attribute__((always_inline)) inline float CPhaser::MoveOnWith(const CPhaser& twin, int orders, bool next)
{
  for (int k = orders - 2; k >= 0; --k)
    m_params[k][kPhase] += m_params[k + 1][kPhase];
  SelectLFO(twin.m_params[kValues][kShape]);
  m_currentLFO->FollowFrequency(*twin.m_currentLFO, m_params[kValues][kPhase]);
  return next ? m_currentLFO->GetNextValue() * twin.m_depth : 0.0f;
}

// What MoveOn would have left in the twin of a phaser after a block.
void CPhaser::CatchUpWith(const CPhaser& twin, int orders)
{
  m_dryGain = twin.m_dryGain;
  m_wetGain = twin.m_wetGain;
  m_depth = twin.m_depth;
  m_feedback = twin.m_feedback;
  m_stageCount = twin.m_stageCount;
  m_stageFraction = twin.m_stageFraction;
  for (int k = 0; k < orders; ++k)
    for (int i = 0; i < kParamCount; ++i)
      if (i != kPhase)
        m_params[k][i] = twin.m_params[k][i];
}

inline float CPhaser::ChainInput(float x, const SSample& sample) const
{
  return FlushToFinite(m_feedbackMemory * sample.feedback + x);
}

// The all-pass y[n] = c (y[n-1] - v[n]) + v[n-1]; with c = 0 it is a
// one-sample delay.
inline float CPhaser::RunStage(int stage, float v, float coefficient)
{
  const float y = Flush((m_outputMemories[stage] - v) * coefficient + m_inputMemories[stage]);
  m_outputMemories[stage] = y;
  m_inputMemories[stage] = v;
  return y;
}

// The partial stage after the whole ones, weighed in by the fraction. There
// is one only below kMaxStages whole stages, so the index is valid.
inline float CPhaser::RunPartialStage(float v, const SSample& sample)
{
  if (sample.stageFraction == 0.0f)
    return v;
  const float y = RunStage(sample.stageCount, v, sample.coefficient);
  return v + (y - v) * sample.stageFraction;
}

inline float CPhaser::Mix(float x, float v, const SSample& sample)
{
  m_feedbackMemory = v;
  return x * sample.dryGain + v * sample.wetGain;
}

inline float CPhaser::RunChain(float x, const SSample& sample)
{
  float v = ChainInput(x, sample);
  for (int j = 0; j < sample.stageCount; ++j)
    v = RunStage(j, v, sample.coefficient);
  v = RunPartialStage(v, sample);
  return Mix(x, v, sample);
}

int CPhaser::BeginBlock(const IParamsVariations* variations)
{
  if (variations == nullptr)
    return 0;
  const int orders = std::min(variations->GetOrderCount(), static_cast<int>(kOrderCount));
  for (int k = 0; k < orders; ++k)
    ReadValues(variations->GetOrder(k), k);
  if (orders > 0)
    UpdateCoefficients();
  return orders;
}

void CPhaser::Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations* variations)
{
  if (input.GetCount() == 0 || output.GetCount() == 0)
    return;
  const int orders = BeginBlock(variations);

  // A stream without readable data reads as silence; one that cannot be
  // written still runs the chain, so the state moves on as for any block.
  static const float s_silence = 0.0f;
  const IAudioStream& source = input.GetAt(0);
  const float* in = source.GetConstData();
  int inStride = source.GetStride();
  if (in == nullptr)
  {
    in = &s_silence;
    inStride = 0;
  }
  float sink;
  IAudioStream& target = output.GetAt(0);
  float* out = target.GetData();
  int outStride = target.GetStride();
  if (out == nullptr)
  {
    out = &sink;
    outStride = 0;
  }

  // Each sample's chain comes after the next sample's ramp step and LFO
  // read, which do not need it (see SSample).
  float coefficient = frames > 0 ? NextCoefficient() : 0.0f;
  if (orders > 1)
  {
    for (int n = 0; n < frames; ++n)
    {
      const SSample sample = TakeSample(coefficient);
      coefficient = MoveOn(orders, n + 1 < frames);
      out[n * outStride] = RunChain(in[n * inStride], sample);
    }
  }
  else
  {
    for (int n = 0; n < frames; ++n)
    {
      const SSample sample = TakeSample(coefficient);
      coefficient = MoveOn(0, n + 1 < frames);
      out[n * outStride] = RunChain(in[n * inStride], sample);
    }
  }

  EndBlock();
}

// The stage counts differ only for a caller that set the two phasers apart,
// who is served all the same. Twins (see ProcessPair) share their samples'
// fields but the coefficient, which the compiler then holds once. Without
// ramps (kRamps false) the loop holds no coefficient update at all, which
// would otherwise crowd the chains' registers.
template <bool kRamps, bool kTwins>
void CPhaser::RunPair(const SChannel& left, const SChannel& right, int frames)
{
  CPhaser& l = *left.phaser;
  CPhaser& r = *right.phaser;
  const float* const leftIn = left.in;
  const float* const rightIn = right.in;
  float* const leftOut = left.out;
  float* const rightOut = right.out;
  const int leftInStride = left.inStride;
  const int rightInStride = right.inStride;
  const int leftOutStride = left.outStride;
  const int rightOutStride = right.outStride;
  const int leftOrders = kRamps ? left.orders : 0;
  const int rightOrders = kRamps ? right.orders : 0;

  float leftCoefficient = frames > 0 ? l.NextCoefficient() : 0.0f;
  float rightCoefficient = frames > 0 ? r.NextCoefficient() : 0.0f;
  for (int n = 0; n < frames; ++n)
  {
    const SSample leftSample = l.TakeSample(leftCoefficient);
    const SSample rightSample = kTwins ? l.TakeSample(rightCoefficient) : r.TakeSample(rightCoefficient);
    leftCoefficient = l.MoveOn(leftOrders, n + 1 < frames);
    rightCoefficient = kTwins ? r.MoveOnWith(l, rightOrders, n + 1 < frames) : r.MoveOn(rightOrders, n + 1 < frames);

    const float leftX = leftIn[n * leftInStride];
    const float rightX = rightIn[n * rightInStride];
    float leftV = l.ChainInput(leftX, leftSample);
    float rightV = r.ChainInput(rightX, rightSample);
    const int shared = std::min(leftSample.stageCount, rightSample.stageCount);
    for (int j = 0; j < shared; ++j)
    {
      leftV = l.RunStage(j, leftV, leftSample.coefficient);
      rightV = r.RunStage(j, rightV, rightSample.coefficient);
    }
    for (int j = shared; j < leftSample.stageCount; ++j)
      leftV = l.RunStage(j, leftV, leftSample.coefficient);
    for (int j = shared; j < rightSample.stageCount; ++j)
      rightV = r.RunStage(j, rightV, rightSample.coefficient);
    leftV = l.RunPartialStage(leftV, leftSample);
    rightV = r.RunPartialStage(rightV, rightSample);
    leftOut[n * leftOutStride] = l.Mix(leftX, leftV, leftSample);
    rightOut[n * rightOutStride] = r.Mix(rightX, rightV, rightSample);
  }
  if (kTwins)
    r.CatchUpWith(l, rightOrders);
  l.EndBlock();
  r.EndBlock();
}

// Each channel's steps in the order of Process, the two chains interleaved
// stage by stage. While they ramp, the coefficient updates cost more than
// the chains; when the right phaser is the left one's twin, the left one's
// update serves both, and the right one follows only its own phase.
void CPhaser::ProcessPair(const SChannel& left, const SChannel& right, int frames)
{
  const int orders = left.orders;
  if (orders <= 1 && right.orders <= 1)
    RunPair<false, false>(left, right, frames);
  else if (orders > 1 && right.orders == orders && right.phaser->IsTwinOf(*left.phaser, orders))
    RunPair<true, true>(left, right, frames);
  else
    RunPair<true, false>(left, right, frames);
}

void CPhaser::EndBlock()
{
  m_currentLFO->Wrap();

  // The chain input is kept finite; a chain that overflowed all the same
  // would feed back into every later sample.
  bool finite = ExponentBits(m_feedbackMemory) != kExponentBits;
  for (int j = 0; j < kMaxStages; ++j)
    finite = finite && ExponentBits(m_inputMemories[j]) != kExponentBits &&
             ExponentBits(m_outputMemories[j]) != kExponentBits;
  if (!finite)
    ClearMemories();
}

void CPhaser::ClearMemories()
{
  m_feedbackMemory = 0.0f;
  for (int j = 0; j < kMaxStages; ++j)
  {
    m_inputMemories[j] = 0.0f;
    m_outputMemories[j] = 0.0f;
  }
}

void CPhaser::ResetState(int frames)
{
  ClearMemories();
  // The frame count moves the phase on as table points, not as samples of
  // the LFO's rate.
  m_currentLFO->Advance(frames);
  m_currentLFO->Wrap();
}

void CPhaser::ClearState()
{
  ClearMemories();
  m_currentLFO->ResetPhase();
}

} // namespace PluginsFilters
