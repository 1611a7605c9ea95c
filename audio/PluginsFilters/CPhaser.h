#pragma once

#include "audio/DSP/Algorithm/CLFO.h"
#include "audio/DSP/CBaseCoreDSPFilter.h"

namespace PluginsFilters {

// The mono phaser: one channel through a chain of up to 32 identical
// first-order all-pass stages whose common coefficient a sine or triangle LFO
// sweeps, with feedback from the chain output to its input, a partial last
// stage for fractional stage counts, and a dry/wet mix scaled by an output
// gain in dB.
//
// Input parameters, in the order of every values vector and variation order:
// Gain (dB), Dry (%), Wet (%), Feedback (%), Stages, Depth (%), Rate (Hz),
// Shape (0 sine, 1 triangle), Phase (% of a cycle). Percentages are scaled to
// fractions on the way in; ramps of a block (up to three orders) are followed
// sample by sample, recomputing the coefficients after each sample only while
// a ramp runs.
//
// A NaN or an infinity that reaches the chain would stay in its memories for
// good; after a block that leaves them non-finite they are cleared, so only
// that block is lost.
//
// Real-time safe once initialised: Process, ProcessPair and the silent path
// allocate nothing, lock nothing and make no virtual call per sample.
class CPhaser : public Tessel::Audio::DSP::CBaseCoreDSPFilter
{
public:
  static constexpr int kParamCount = 9;
  static constexpr int kMaxStages = 32;
  static constexpr int kLFOSize = 4096;

  enum EParam
  {
    kGain,
    kDry,
    kWet,
    kFeedback,
    kStages,
    kDepth,
    kRate,
    kShape,
    kPhase,
  };

  // Ready for Initialize: memories clear, the sine LFO current and still.
  // Parameters and coefficients are 0 (silence) until the first SetParams.
  CPhaser();
  // Copies parameters, coefficients and memories. The copy's LFOs start at
  // phase, increment and offset 0 and stand still until its next
  // coefficient update (a SetParams or a block with variations).
  CPhaser(const CPhaser& other);
  CPhaser& operator=(const CPhaser&) = delete;
  ~CPhaser() override;

  IFilter* Clone() const override;
  const Tessel::DataModel::Objects::CProductInfo& GetProductInfo() const override;
  const Tessel::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;
  const Tessel::Audio::DSP::IProcessInfo& GetProcessInfo() const override;

  // Ignored before Initialize (sample rate 0) and for a vector that does not
  // hold exactly kParamCount values (the coefficients are then recomputed
  // from the values already held).
  void SetParams(const Values& values) override;
  void Process(const ConstStreams& input, Streams& output, int frames,
               const Tessel::Audio::DSP::IParamsVariations* variations) override;
  // One channel of a stereo pair's block: its phaser, the number of
  // variation orders its BeginBlock read, and where its samples are read and
  // written (frame n at in[n * inStride] and out[n * outStride]).
  struct SChannel
  {
    CPhaser* phaser;
    int orders;
    const float* in;
    int inStride;
    float* out;
    int outStride;
  };

  // The first half of Process, for a caller that runs the samples itself:
  // reads up to three orders of the variations and updates the coefficients
  // when there are any. Returns the number of orders read.
  int BeginBlock(const Tessel::Audio::DSP::IParamsVariations* variations);
  // Two phasers' blocks in one loop, each after its own BeginBlock: every
  // sample is the one that each phaser's Process would give on its own, but
  // the two chains, independent of each other, overlap in the processor, so
  // a stereo frame costs about what a mono sample does. Each channel reads
  // every input sample before it writes the output of that frame; neither
  // channel may write where the other reads or writes.
  static void ProcessPair(const SChannel& left, const SChannel& right, int frames);

  // A silent block: clears the memories so nothing rings on after silence and
  // moves the LFO phase on by frames table points.
  void ResetState(int frames) override;
  void ClearState() override;

  // The coefficients of the last update, for inspection.
  float GetDryGain() const { return m_dryGain; }
  float GetWetGain() const { return m_wetGain; }
  float GetDepth() const { return m_depth; }
  float GetFeedback() const { return m_feedback; }
  int GetStageCount() const { return m_stageCount; }
  float GetStageFraction() const { return m_stageFraction; }
  const Tessel::Audio::DSP::Algorithm::CLFO& GetCurrentLFO() const { return *m_currentLFO; }
  bool IsTriangleCurrent() const { return m_currentLFO == &m_triangleLFO; }

private:
  enum
  {
    kValues,
    kIncrements,
    kIncrementsOfIncrements,
    kOrderCount
  };

  void ReadValues(const Values& values, int order);
  void UpdateCoefficients();
  void UpdateLFO(float shape, float rate, float phase);
  void SelectLFO(float shape);
  void AdvanceRamps(int orders);
  void ClearMemories();
  void EndBlock();

  struct SSample;
  float NextCoefficient();
  SSample TakeSample(float coefficient) const;
  float MoveOn(int orders, bool next);
  bool IsTwinOf(const CPhaser& other, int orders) const;
  float MoveOnWith(const CPhaser& twin, int orders, bool next);
  void CatchUpWith(const CPhaser& twin, int orders);
  template <bool kRamps, bool kTwins>
  static void RunPair(const SChannel& left, const SChannel& right, int frames);
  float ChainInput(float x, const SSample& sample) const;
  float RunStage(int stage, float v, float coefficient);
  float RunPartialStage(float v, const SSample& sample);
  float Mix(float x, float v, const SSample& sample);
  float RunChain(float x, const SSample& sample);

  float m_dryGain = 0.0f;
  float m_wetGain = 0.0f;
  float m_depth = 0.0f;
  float m_feedback = 0.0f;
  int m_stageCount = 0;
  float m_stageFraction = 0.0f;
  Tessel::Audio::DSP::Algorithm::CLFO* m_currentLFO;
  // Per order, every parameter in internal units: the values, their
  // per-sample increments, and the increments of those.
  float m_params[kOrderCount][kParamCount] = {};
  float m_feedbackMemory = 0.0f;
  float m_inputMemories[kMaxStages] = {};
  float m_outputMemories[kMaxStages] = {};
  Tessel::Audio::DSP::Algorithm::CLFO m_triangleLFO;
  Tessel::Audio::DSP::Algorithm::CLFO m_sineLFO;
};

} // namespace PluginsFilters
