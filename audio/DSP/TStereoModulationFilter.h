#pragma once

#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/DSP/TStereoFromMonoFilter.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/CoreUtilities/TCollection.h"

namespace Tessel::Audio::DSP {

// A stereo filter over a mono filter M whose parameter kPhaseIndex is the
// phase of its modulation, in % of a cycle. That parameter becomes "Stereo",
// the stereo effect proportion (0..100 %): the left filter gets the phase
// -Stereo/4 and the right filter +Stereo/4, so that at 100 % the two
// channels' modulations run half a cycle apart. Every other parameter and
// ramp reaches both filters unchanged; a ramp of "Stereo" ramps the two
// phases in opposite directions.
//
// Each block's variations are copied into per-channel variations built at
// construction (up to kMaxOrders orders), so processing allocates nothing.
template <class M>
class TStereoModulationFilter : public TStereoFromMonoFilter<M>
{
  using Base = TStereoFromMonoFilter<M>;

public:
  using ParamInfos = typename Base::ParamInfos;
  using Values = typename Base::Values;
  using ConstStreams = typename Base::ConstStreams;
  using Streams = typename Base::Streams;
  using InputParamInfos = CoreUtilities::TCollection<DataModel::Objects::CParamInfo,
                                                     DataModel::Objects::IConstParamInfo, ParamInfos>;

  static constexpr int kPhaseIndex = 8;
  static constexpr int kMaxOrders = 3;
  static constexpr float kLeftPhase = -0.25f;
  static constexpr float kRightPhase = 0.25f;

  TStereoModulationFilter()
    : m_inputParamInfos(CWithStereo(this->GetLeftFilter().GetInputParamInfos())),
      m_channelVariations(kMaxOrders, m_inputParamInfos.GetCount())
  {
  }

  TStereoModulationFilter(const TStereoModulationFilter& other)
    : IFilter(),
      Base(other),
      m_inputParamInfos(static_cast<const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>&>(
        other.m_inputParamInfos)),
      m_channelVariations(kMaxOrders, m_inputParamInfos.GetCount())
  {
  }

  TStereoModulationFilter& operator=(const TStereoModulationFilter&) = delete;
  ~TStereoModulationFilter() override = default;

  IFilter* Clone() const override { return new TStereoModulationFilter(*this); }

  const ParamInfos& GetInputParamInfos() const override { return m_inputParamInfos; }
  ParamInfos& GetInputParamInfos() override { return m_inputParamInfos; }

  // Each filter gets a copy of the values with its own phase.
  void SetParams(const Values& values) override
  {
    CParamsValues channel(values);
    const float stereo = values.GetCount() > kPhaseIndex ? values.GetValue(kPhaseIndex) : 0.0f;
    channel.SetValue(kPhaseIndex, stereo * kLeftPhase);
    this->GetLeftFilter().SetParams(channel);
    channel.SetValue(kPhaseIndex, stereo * kRightPhase);
    this->GetRightFilter().SetParams(channel);
  }

  void Process(const ConstStreams& input, Streams& output, int frames,
               const IParamsVariations* variations) override
  {
    CopyVariations(variations, kLeftPhase);
    this->GetLeftFilter().Process(input, output, frames, &m_channelVariations);
    const CAudioStreamToStreams rightInput(Base::InputStream(input, 1), false);
    CAudioStreamToStreams rightOutput(Base::OutputStream(output, 1), false);
    SetPhases(variations, kRightPhase);
    this->GetRightFilter().Process(rightInput, rightOutput, frames, &m_channelVariations);
  }

  // Each filter is given its own channel only: past its tail a filter clears
  // every stream it is given, and channel 1 is the right filter's to write.
  // True when either sounds.
  bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) override
  {
    CopyVariations(variations, kLeftPhase);
    CAudioStreamToStreams leftOutput(Base::OutputStream(output, 0), false);
    const bool left = this->GetLeftFilter().ProcessWithoutInput(leftOutput, frames, &m_channelVariations);
    CAudioStreamToStreams rightOutput(Base::OutputStream(output, 1), false);
    SetPhases(variations, kRightPhase);
    const bool right = this->GetRightFilter().ProcessWithoutInput(rightOutput, frames, &m_channelVariations);
    return left || right;
  }

  // The "Stereo" parameter that takes the place of the mono phase.
  static const DataModel::Objects::CParamInfo& GetStereoParamInfo()
  {
    static const DataModel::Objects::CParamInfo s_info(
      2, 0.f, 100.f, 100.f, "Stereo", "%", "Stereo effect proportion",
      new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
    return s_info;
  }

  // The variations the filters were last given (with the right filter's phase).
  const CParamsVariations& GetChannelVariations() const { return m_channelVariations; }

private:
  // The mono infos with "Stereo" in place of the phase, seen as one vector.
  class CWithStereo : public virtual Containers::TIConstVector<DataModel::Objects::IConstParamInfo>
  {
  public:
    explicit CWithStereo(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& mono)
      : m_mono(mono)
    {
    }
    int GetCount() const override { return m_mono.GetCount(); }
    const DataModel::Objects::IConstParamInfo& GetAt(int index) const override
    {
      return index == kPhaseIndex ? GetStereoParamInfo() : m_mono.GetAt(index);
    }

  private:
    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& m_mono;
  };

  bool HasPhase() const { return m_inputParamInfos.GetCount() > kPhaseIndex; }

protected:
  // For a subclass that runs its two filters' blocks itself: the channel
  // variations for the left side, then SetPhases for the right.

  // The block's orders into the channel variations, with the phase of the
  // given side. Copying stops at the first order whose count is not one value
  // per parameter: the filters see only the orders of this block, never a
  // stale copy of an earlier one.
  void CopyVariations(const IParamsVariations* variations, float side)
  {
    if (variations == nullptr)
    {
      m_channelVariations.SetOrderCount(0);
      return;
    }
    m_channelVariations.SetOrderCount(variations->GetOrderCount());
    const int orders = m_channelVariations.GetOrderCount();
    const int count = m_inputParamInfos.GetCount();
    for (int k = 0; k < orders; ++k)
    {
      const Values& order = variations->GetOrder(k);
      if (order.GetCount() != count)
      {
        m_channelVariations.SetOrderCount(k);
        break;
      }
      m_channelVariations.SetOrder(k, order);
    }
    SetPhases(variations, side);
  }

  // The phase of every copied order, for the given side.
  void SetPhases(const IParamsVariations* variations, float side)
  {
    if (variations == nullptr || !HasPhase())
      return;
    const int orders = m_channelVariations.GetOrderCount();
    for (int k = 0; k < orders; ++k)
      m_channelVariations.GetOrderValues(k).SetValue(kPhaseIndex, variations->GetOrder(k).GetValue(kPhaseIndex) * side);
  }

private:
  InputParamInfos m_inputParamInfos;
  CParamsVariations m_channelVariations;
};

} // namespace Tessel::Audio::DSP
