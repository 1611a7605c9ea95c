#pragma once

#include <cstdint>

#include "audio/DSP/IFilter.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::DSP {

// The base of concrete filters: owns the information collections, the sample
// rate, the tail length, the latency and the count of samples processed
// without input, and gives every operation a default except Clone,
// GetProductInfo, GetProcessInfo and Process. A filter with state overrides
// SetParams, ResetState and ClearState; one with outputs overrides the output
// operations and the two Update hooks.
//
// The silent path: ProcessWithoutInput runs Process on silent inputs while
// the counter is inside the tail (GetTailLength samples since the last
// ResetSampleCounter, which drivers call before every block with input); past
// the tail it hands SetParams the block's first-frame values, calls
// ResetState and writes silence. Nothing on the block path allocates, and the
// output operations of a filter without outputs return shared empty objects.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
  using ParamInfoCollection = CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo,
                                                                DataModel::Objects::IConstParamInfo>;
  using CurveInfoCollection = CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo,
                                                                DataModel::Objects::IConstCurveInfo>;

  CBaseCoreDSPFilter();
  // Copies the rate, tail, latency, counter and every info (independent copies).
  CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
  CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;

  const ParamInfos& GetSetupParamInfos() const override { return m_setupParamInfos; }
  ParamInfos& GetSetupParamInfos() override { return m_setupParamInfos; }
  // Stores the rate; hands SetSetupParams the setup values (or the setup
  // defaults), SetParams the input defaults when resetInputs is set; then
  // ResetSampleCounter, ClearState, UpdateOutputValues, UpdateOutputCurves.
  void Initialize(double sampleRate, const Values* setupValues, bool resetInputs) override;
  void ReservedHook() override {}

  const ParamInfos& GetInputParamInfos() const override { return m_inputParamInfos; }
  ParamInfos& GetInputParamInfos() override { return m_inputParamInfos; }
  void SetParams(const Values&) override {}
  const ILegacyPresets& GetLegacyPresets() const override;

  bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) override;
  void ResetState(int) override {}
  int GetTailLength() const override { return m_tailLength; }
  int GetLatency() const override { return m_latency; }
  void ResetSampleCounter() override { m_sampleCounter = 0; }

  IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  void Update() override;
  const ParamInfos& GetOutputParamInfos() const override { return m_outputParamInfos; }
  ParamInfos& GetOutputParamInfos() override { return m_outputParamInfos; }
  const Values& GetOutputValues() const override;
  const CurveInfos& GetCurveInfos() const override { return m_curveInfos; }
  CurveInfos& GetCurveInfos() override { return m_curveInfos; }
  const Curves& GetOutputCurves() const override;
  DirtyFlags& GetDirtyFlags() override;

  ~CBaseCoreDSPFilter() override;

  // Hooks into Update and Initialize; empty here.
  virtual void UpdateOutputValues() {}
  virtual void UpdateOutputCurves() {}
  virtual void SetSetupParams(const Values&) {}
  // Clears all processing state (memories, LFO phases).
  virtual void ClearState() {}

  // Resizes the input parameter infos to the source's count and makes each an
  // independent copy of the source's info at the same index.
  void SetInputParamInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& source);

  double GetSampleRate() const { return m_sampleRate; }
  std::int64_t GetSampleCounter() const { return m_sampleCounter; }

protected:
  double m_sampleRate = 0.0;
  int m_tailLength = 0;
  int m_latency = 0;
  ParamInfoCollection m_setupParamInfos;
  ParamInfoCollection m_inputParamInfos;
  ParamInfoCollection m_outputParamInfos;
  CurveInfoCollection m_curveInfos;
  std::int64_t m_sampleCounter = 0;
};

} // namespace Tessel::Audio::DSP
