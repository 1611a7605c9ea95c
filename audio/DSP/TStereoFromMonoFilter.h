#pragma once

#include <vector>

#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CConstParamsValuesMux.h"
#include "audio/DSP/CInputInfo.h"
#include "audio/DSP/COutputDataSyncMux.h"
#include "audio/DSP/COutputInfo.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/DSP/IFilter.h"
#include "audio/DSP/TMonoToStereoInfo.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/TVectorMux.h"
#include "math/CConstFunctionValuesMux.h"

namespace Tessel::Audio::DSP {

// A stereo filter made of two mono filters of class M: the left one
// processes channel 0, the right one channel 1, and both get the same
// parameters and variations. Its outputs (output parameters, curves, dirty
// flags, output data sync) are the left filter's followed by the right
// filter's, named with " (L)" and " (R)"; everything else it describes is
// the left filter's. The mono filters are members, called directly.
//
// Processing allocates nothing: the one-stream views of a channel live on
// the stack. A channel missing from the streams given is left alone, its
// filter handed no stream.
template <class M>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
  using StereoParamInfos = TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                             Containers::TIVector<DataModel::Objects::IConstParamInfo>>;
  using StereoCurveInfos = TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo,
                                             Containers::TIVector<DataModel::Objects::IConstCurveInfo>>;
  using DirtyFlagsMux = Containers::TVectorMux<Core::IDirty, Containers::TIVector<Core::IDirty>>;

  TStereoFromMonoFilter()
    : m_outputParamInfos(m_left.GetOutputParamInfos()),
      m_curveInfos(m_left.GetCurveInfos()),
      m_outputValues(&m_left.GetOutputValues(), &m_right.GetOutputValues()),
      m_outputCurves(&m_left.GetOutputCurves(), &m_right.GetOutputCurves()),
      m_dirtyFlags(&m_left.GetDirtyFlags(), &m_right.GetDirtyFlags()),
      m_inputCount(2 * m_left.GetProcessInfo().GetInputPins().GetCount()),
      m_outputCount(2 * m_left.GetProcessInfo().GetOutputPins().GetCount()),
      m_processInfo(StereoProcessInfo(m_left.GetProcessInfo(), m_inputCount, m_outputCount)),
      m_outputDataSync(&m_left, &m_right)
  {
  }

  // Copies of both mono filters, with the lists and views rebuilt on them.
  TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
    : IFilter(),
      m_left(other.m_left),
      m_right(other.m_right),
      m_outputParamInfos(m_left.GetOutputParamInfos()),
      m_curveInfos(m_left.GetCurveInfos()),
      m_outputValues(&m_left.GetOutputValues(), &m_right.GetOutputValues()),
      m_outputCurves(&m_left.GetOutputCurves(), &m_right.GetOutputCurves()),
      m_dirtyFlags(&m_left.GetDirtyFlags(), &m_right.GetDirtyFlags()),
      m_inputCount(other.m_inputCount),
      m_outputCount(other.m_outputCount),
      m_processInfo(other.m_processInfo),
      m_outputDataSync(&m_left, &m_right)
  {
  }

  TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;
  ~TStereoFromMonoFilter() override = default;

  IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
  const DataModel::Objects::CProductInfo& GetProductInfo() const override { return m_left.GetProductInfo(); }

  const ParamInfos& GetSetupParamInfos() const override { return m_left.GetSetupParamInfos(); }
  ParamInfos& GetSetupParamInfos() override { return m_left.GetSetupParamInfos(); }
  void Initialize(double sampleRate, const Values* setupValues, bool resetInputs) override
  {
    m_left.Initialize(sampleRate, setupValues, resetInputs);
    m_right.Initialize(sampleRate, setupValues, resetInputs);
  }
  void ReservedHook() override {}

  const ParamInfos& GetInputParamInfos() const override { return m_left.GetInputParamInfos(); }
  ParamInfos& GetInputParamInfos() override { return m_left.GetInputParamInfos(); }
  void SetParams(const Values& values) override
  {
    m_left.SetParams(values);
    m_right.SetParams(values);
  }
  const ILegacyPresets& GetLegacyPresets() const override { return m_left.GetLegacyPresets(); }
  const IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

  void Process(const ConstStreams& input, Streams& output, int frames,
               const IParamsVariations* variations) override
  {
    const CAudioStreamToStreams leftInput(InputStream(input, 0), false);
    CAudioStreamToStreams leftOutput(OutputStream(output, 0), false);
    m_left.Process(leftInput, leftOutput, frames, variations);
    const CAudioStreamToStreams rightInput(InputStream(input, 1), false);
    CAudioStreamToStreams rightOutput(OutputStream(output, 1), false);
    m_right.Process(rightInput, rightOutput, frames, variations);
  }

  // Both filters are always called; true when either produced output.
  bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) override
  {
    CAudioStreamToStreams leftOutput(OutputStream(output, 0), false);
    const bool left = m_left.ProcessWithoutInput(leftOutput, frames, variations);
    CAudioStreamToStreams rightOutput(OutputStream(output, 1), false);
    const bool right = m_right.ProcessWithoutInput(rightOutput, frames, variations);
    return left || right;
  }

  void ResetState(int frames) override
  {
    m_left.ResetState(frames);
    m_right.ResetState(frames);
  }
  int GetTailLength() const override
  {
    const int left = m_left.GetTailLength();
    const int right = m_right.GetTailLength();
    return left > right ? left : right;
  }
  int GetLatency() const override
  {
    const int left = m_left.GetLatency();
    const int right = m_right.GetLatency();
    return left > right ? left : right;
  }
  void ResetSampleCounter() override
  {
    m_left.ResetSampleCounter();
    m_right.ResetSampleCounter();
  }

  // This filter's own view of the two syncs, or null when neither has one.
  IOutputDataSync* GetOutputDataSync() override { return m_outputDataSync.GetSync(); }
  // Updates both filters, then points the views at their outputs again, in
  // case a filter replaced an output vector.
  void Update() override
  {
    m_left.Update();
    m_right.Update();
    m_outputValues.SetVectors(&m_left.GetOutputValues(), &m_right.GetOutputValues());
    m_outputCurves.SetSources(&m_left.GetOutputCurves(), &m_right.GetOutputCurves());
  }
  const ParamInfos& GetOutputParamInfos() const override { return m_outputParamInfos; }
  ParamInfos& GetOutputParamInfos() override { return m_outputParamInfos; }
  const Values& GetOutputValues() const override { return m_outputValues; }
  const CurveInfos& GetCurveInfos() const override { return m_curveInfos; }
  CurveInfos& GetCurveInfos() override { return m_curveInfos; }
  const Curves& GetOutputCurves() const override { return m_outputCurves; }
  DirtyFlags& GetDirtyFlags() override { return m_dirtyFlags; }

  const M& GetLeftFilter() const { return m_left; }
  M& GetLeftFilter() { return m_left; }
  const M& GetRightFilter() const { return m_right; }
  M& GetRightFilter() { return m_right; }

protected:
  // The channel's stream of a block, or null when the block has none (the
  // mono filter then gets an empty collection and returns at once).
  static IAudioStream* InputStream(const ConstStreams& streams, int channel)
  {
    // Wrapped only to be read: the one-stream view is handed on as const.
    return channel < streams.GetCount() ? const_cast<IAudioStream*>(&streams.GetAt(channel)) : nullptr;
  }
  static IAudioStream* OutputStream(Streams& streams, int channel)
  {
    return channel < streams.GetCount() ? &streams.GetAt(channel) : nullptr;
  }

private:
  // inputs and outputs pins, each named as the mono filter's first pin.
  static CProcessInfo StereoProcessInfo(const IProcessInfo& mono, int inputs, int outputs)
  {
    std::vector<CInputInfo> inputInfos(static_cast<std::size_t>(inputs > 0 ? inputs : 0));
    std::vector<COutputInfo> outputInfos(static_cast<std::size_t>(outputs > 0 ? outputs : 0));
    if (mono.GetInputPins().GetCount() > 0)
      for (CInputInfo& info : inputInfos)
        info = mono.GetInputPins().GetAt(0);
    if (mono.GetOutputPins().GetCount() > 0)
      for (COutputInfo& info : outputInfos)
        info = mono.GetOutputPins().GetAt(0);
    return CProcessInfo(inputs, outputs, inputInfos.empty() ? nullptr : inputInfos.data(),
                        outputInfos.empty() ? nullptr : outputInfos.data());
  }

  M m_left;
  M m_right;
  StereoParamInfos m_outputParamInfos;
  StereoCurveInfos m_curveInfos;
  CConstParamsValuesMux m_outputValues;
  Math::CConstFunctionValuesMux m_outputCurves;
  DirtyFlagsMux m_dirtyFlags;
  int m_inputCount;
  int m_outputCount;
  CProcessInfo m_processInfo;
  COutputDataSyncMux m_outputDataSync;
};

} // namespace Tessel::Audio::DSP
