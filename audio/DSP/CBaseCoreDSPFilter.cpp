/*
 * Fixes the order of a filter's set-up and of its silent blocks, and leaves the work itself to
 * virtual calls that a derived class overrides. Initialize puts the counter at 0, which opens the
 * tail. Silent blocks then move it on, and once it reaches the tail length the filter only
 * receives parameters and a state reset.
 */
#include "audio/DSP/CBaseCoreDSPFilter.h"

#include <limits>

#include "audio/DSP/AudioStreamOperations.h"
#include "audio/DSP/CEmptyStreams.h"
#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"
#include "foundation/Containers/TPointersValueVector.h"
#include "foundation/Core/CDirty.h"
#include "foundation/CoreUtilities/TCollection.h"

namespace Tessel::Audio::DSP {

CBaseCoreDSPFilter::CBaseCoreDSPFilter() = default;

// The counter is copied too, so a copy made in the middle of a tail goes on from the same point.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
  : IFilter(),
    m_sampleRate(other.m_sampleRate),
    m_tailLength(other.m_tailLength),
    m_latency(other.m_latency),
    m_setupParamInfos(other.m_setupParamInfos),
    m_inputParamInfos(other.m_inputParamInfos),
    m_outputParamInfos(other.m_outputParamInfos),
    m_curveInfos(other.m_curveInfos),
    m_sampleCounter(other.m_sampleCounter)
{
}

CBaseCoreDSPFilter::~CBaseCoreDSPFilter() = default;

void CBaseCoreDSPFilter::Initialize(double sampleRate, const Values* setupValues, bool resetInputs)
{
  // The rate comes first, so that overrides of SetSetupParams and SetParams can already compute
  // with it.
  m_sampleRate = sampleRate;

  if (setupValues != nullptr)
  {
    SetSetupParams(*setupValues);
  }
  else
  {
    const int count = m_setupParamInfos.GetCount();
    CParamsValues defaults(count);
    for (int i = 0; i < count; ++i)
      defaults.SetValue(i, m_setupParamInfos.GetAt(i).GetDefault());
    SetSetupParams(defaults);
  }

  if (resetInputs)
  {
    const int count = m_inputParamInfos.GetCount();
    CParamsValues defaults(count);
    for (int i = 0; i < count; ++i)
      defaults.SetValue(i, m_inputParamInfos.GetAt(i).GetDefault());
    SetParams(defaults);
  }

  // These follow the parameter calls, so that the output hooks compute from the new values and the
  // cleared state.
  ResetSampleCounter();
  ClearState();
  UpdateOutputValues();
  UpdateOutputCurves();
}

bool CBaseCoreDSPFilter::ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations)
{
  // With a tail of 1000 and blocks of 512 the counter reads 0, 512, then 1024: two blocks go
  // through Process and the third falls past the tail.
  if (m_sampleCounter < static_cast<std::int64_t>(GetTailLength()))
  {
    // Still inside the tail: the whole block is processed, even when the
    // tail ends within it.
    m_sampleCounter += frames;
    CEmptyStreams silence(GetProcessInfo().GetInputPins().GetCount(), frames);
    Process(silence, output, frames, variations);
    return true;
  }

  // Process does not run past the tail, so this call is what keeps the parameters current. Only
  // order 0 is handed over.
  if (variations != nullptr && variations->GetOrderCount() > 0)
    SetParams(variations->GetOrder(0));
  ResetState(frames);
  ClearStreams(output);
  // Past the tail the counter only tells that the tail is over: it stops
  // short of the largest value instead of wrapping back into the tail.
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  // The room left is compared by subtraction, because adding frames first could itself overflow
  // near the largest value.
  if (frames > 0 && m_sampleCounter < kLast - frames)
    m_sampleCounter += frames;
  return false;
}

void CBaseCoreDSPFilter::Update()
{
  UpdateOutputValues();
  UpdateOutputCurves();
}

void CBaseCoreDSPFilter::SetInputParamInfos(
  const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& source)
{
  const int count = source.GetCount();
  auto& infos = m_inputParamInfos.GetVector();
  infos.SetSize(count > 0 ? count : 0, false);
  for (int i = 0; i < count; ++i)
    infos[i] = source.GetAt(i);
}

// The shared empty outputs: built at first use (they allocate nothing), shared
// by every filter without outputs, destroyed at exit.

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
  static const CLegacyPresets s_none;
  return s_none;
}

const IFilter::Values& CBaseCoreDSPFilter::GetOutputValues() const
{
  static const CParamsValues s_none;
  return s_none;
}

const IFilter::Curves& CBaseCoreDSPFilter::GetOutputCurves() const
{
  static const Containers::TPointersValueVector<Math::IFunction> s_none;
  return s_none;
}

IFilter::DirtyFlags& CBaseCoreDSPFilter::GetDirtyFlags()
{
  static CoreUtilities::TCollection<Core::CDirty, Core::IDirty> s_none;
  return s_none;
}

} // namespace Tessel::Audio::DSP
