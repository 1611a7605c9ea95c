/*
 * Doubles the first input stream into the first output stream and copies the arguments of the
 * latest calls into public fields for a test to read. Results reach a reader in two steps: Process
 * gathers the peak and the block count, then UpdateOutputValues and UpdateOutputCurves move them
 * into the value vector, the curve and its dirty flag. The curve list points into the object
 * itself, so construction and copying both have to set it up.
 */
#pragma once

// A mono filter with everything a stereo filter has to join: a setup
// parameter, nine input parameters (the last a modulation phase), two output
// parameters, a curve with its dirty flag, optionally an output data sync, a
// settable tail and latency. It doubles its input and records what it is
// given, without allocating on the block path.

#include <algorithm>
#include <cmath>

#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/CInputInfo.h"
#include "audio/DSP/COutputDataSync.h"
#include "audio/DSP/COutputInfo.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Containers/TPointersValueVector.h"
#include "foundation/Core/CDirty.h"
#include "foundation/CoreUtilities/TCollection.h"
#include "math/CConstantFunction.h"

namespace Tessel::Audio::DSP::Testing {

class CMonoMeterFilter : public CBaseCoreDSPFilter
{
public:
  static constexpr int kParamCount = 9;
  static constexpr int kMaxOrders = 4;

  // What one call was given: the order count and the values of each order.
  struct SVariations
  {
    bool given = false;
    int orders = 0;
    float values[kMaxOrders][kParamCount] = {};
  };

  CMonoMeterFilter()
  {
    auto& setup = m_setupParamInfos.GetVector();
    setup.SetSize(1, false);
    setup[0] = DataModel::Objects::CParamInfo(2, 0.f, 10.f, 3.f, "Size");

    auto& inputs = m_inputParamInfos.GetVector();
    inputs.SetSize(kParamCount, false);
    const char* names[kParamCount] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "Phase"};
    // The index doubles as the fourth argument, so the nine infos differ in more than their names.
    for (int i = 0; i < kParamCount; ++i)
      inputs[i] = DataModel::Objects::CParamInfo(2, 0.f, 100.f, static_cast<float>(i), names[i], "%");

    auto& outputs = m_outputParamInfos.GetVector();
    outputs.SetSize(2, false);
    outputs[0] = DataModel::Objects::CParamInfo(2, 0.f, 1.f, 0.f, "Peak", "", "largest sample");
    outputs[1] = DataModel::Objects::CParamInfo(1, 0.f, 1000.f, 0.f, "Blocks");

    auto& curves = m_curveInfos.GetVector();
    curves.SetSize(1, false);
    curves[0] = DataModel::Objects::CCurveInfo("Response", "peak as a curve");

    m_curves.SetCount(1);
    m_curves.GetVector()[0] = &m_peakCurve;
  }

  // IFilter is a virtual base, so this most derived class initializes it itself. The call records,
  // output values and dirty flag are not copied: a clone starts with zero counters, and its output
  // values stay zero until UpdateOutputValues runs.
  CMonoMeterFilter(const CMonoMeterFilter& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_peak(other.m_peak), m_blocks(other.m_blocks)
  {
    // The list must point at this object's own curve. Copying the other list's pointer would show
    // the source's peak and dangle once the source is gone.
    m_curves.SetCount(1);
    m_curves.GetVector()[0] = &m_peakCurve;
    m_sync = other.m_sync;
    m_useSync = other.m_useSync;
  }

  IFilter* Clone() const override { return new CMonoMeterFilter(*this); }
  const DataModel::Objects::CProductInfo& GetProductInfo() const override
  {
    static const DataModel::Objects::CProductInfo s_info("Meter", "3", "", "a level meter");
    return s_info;
  }
  const IProcessInfo& GetProcessInfo() const override
  {
    // Both are static and declared before s_info, so they exist when it takes their addresses and
    // are destroyed after it.
    static const CInputInfo s_input("Audio In", "the mono input");
    static const COutputInfo s_output("Audio Out", "the mono output");
    static const CProcessInfo s_info(1, 1, &s_input, &s_output);
    return s_info;
  }

  void SetParams(const Values& values) override
  {
    ++setParamsCalls;
    paramCount = values.GetCount();
    for (int i = 0; i < kParamCount; ++i)
      params[i] = values.GetValue(i);
  }

  // Output = 2 x input on the first streams; keeps the peak of the input.
  void Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations* variations) override
  {
    ++processCalls;
    inputCount = input.GetCount();
    outputCount = output.GetCount();
    Record(variations);
    // The call and its variations are already recorded here, but m_blocks counts only the blocks
    // that get past this check.
    if (inputCount == 0 || outputCount == 0)
      return;
    const IAudioStream& in = input.GetAt(0);
    IAudioStream& out = output.GetAt(0);
    const float* x = in.GetConstData();
    float* y = out.GetData();
    for (int k = 0; k < frames; ++k)
    {
      // Frame k sits at k times the stride: with stride 2, frame 3 is x[6]. The sample is read
      // before the output is written, so input and output may be the same buffer with the same
      // stride.
      const float sample = x[k * in.GetStride()];
      m_peak = std::max(m_peak, std::fabs(sample));
      y[k * out.GetStride()] = 2.0f * sample;
    }
    ++m_blocks;
  }

  bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) override
  {
    ++silentCalls;
    silentOutputCount = output.GetCount();
    const bool sounding = CBaseCoreDSPFilter::ProcessWithoutInput(output, frames, variations);
    // Recording last makes the record hold this call's argument, whatever the base call did.
    Record(variations);
    return sounding;
  }

  // Adds up the frames of all resets: 64 and then 128 leave 192. The peak and the block count stay
  // as they are.
  void ResetState(int frames) override { resetFrames += frames; }
  void ResetSampleCounter() override
  {
    ++counterResets;
    CBaseCoreDSPFilter::ResetSampleCounter();
  }

  IOutputDataSync* GetOutputDataSync() override { return m_useSync ? &m_sync : nullptr; }
  const Values& GetOutputValues() const override { return m_values; }
  const Curves& GetOutputCurves() const override { return m_curves; }
  DirtyFlags& GetDirtyFlags() override { return m_dirty; }
  // GetOutputValues shows the previous numbers until this is called.
  void UpdateOutputValues() override
  {
    m_values.SetValue(0, m_peak);
    m_values.SetValue(1, static_cast<float>(m_blocks));
  }
  void UpdateOutputCurves() override
  {
    m_peakCurve.SetValue(m_peak);
    // The flag is raised after the curve has its new value. The collection hands out IDirty, so
    // the cast is needed to reach SetDirty; on another type it would throw std::bad_cast.
    dynamic_cast<Core::CDirty&>(m_dirty.GetAt(0)).SetDirty();
  }

  void SetTail(int samples) { m_tailLength = samples; }
  void SetLatency(int samples) { m_latency = samples; }
  void UseSync(bool use) { m_useSync = use; }
  COutputDataSync& GetSync() { return m_sync; }

  int processCalls = 0;
  int silentCalls = 0;
  int setParamsCalls = 0;
  int counterResets = 0;
  int resetFrames = 0;
  // A count of -1 means the call has not happened yet, which differs from a call with zero streams
  // or values.
  int inputCount = -1;
  int outputCount = -1;
  int silentOutputCount = -1;
  int paramCount = -1;
  float params[kParamCount] = {};
  SVariations variations;

private:
  void Record(const IParamsVariations* given)
  {
    // Starting from an empty record keeps a null argument from leaving the previous call's values
    // behind.
    variations = SVariations();
    variations.given = given != nullptr;
    if (given == nullptr)
      return;
    // Holds the full count even when fewer orders are stored: given 6 orders, it is 6 while only
    // rows 0 to 3 are filled.
    variations.orders = given->GetOrderCount();
    for (int k = 0; k < variations.orders && k < kMaxOrders; ++k)
      for (int i = 0; i < kParamCount; ++i)
        variations.values[k][i] = given->GetOrder(k).GetValue(i);
  }

  float m_peak = 0.0f;
  int m_blocks = 0;
  CParamsValues m_values{2};
  Math::CConstantFunction m_peakCurve{0.0f};
  Containers::TPointersValueVector<Math::IFunction> m_curves;
  CoreUtilities::TCollection<Core::CDirty, Core::IDirty> m_dirty{1};
  COutputDataSync m_sync;
  bool m_useSync = false;
};

} // namespace Tessel::Audio::DSP::Testing
