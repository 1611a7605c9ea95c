// The filter of a module like the shipped one but for two output parameters,
// the peak level of each channel's last block: what a plug-in with outputs
// gives its editor (MIDI output and automation output settings), for the
// tests of those pages through the screen.

#include <algorithm>
#include <cmath>

#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CParamInfo.h"
#include "rtas/CreatePluginFilter.h"

namespace {

using Tessel::Audio::DSP::IFilter;
using Tessel::Audio::DSP::IParamsVariations;

class CMeteredStereoPhaser : public PluginsFilters::CStereoPhaser
{
public:
  static constexpr int kOutputCount = 2;

  CMeteredStereoPhaser() { DescribeOutputs(); }
  CMeteredStereoPhaser(const CMeteredStereoPhaser& other)
    : IFilter(), CStereoPhaser(other), m_levels(other.m_levels)
  {
    DescribeOutputs();
  }
  CMeteredStereoPhaser& operator=(const CMeteredStereoPhaser&) = delete;

  IFilter* Clone() const override { return new CMeteredStereoPhaser(*this); }

  void Process(const ConstStreams& input, Streams& output, int frames, const IParamsVariations* variations) override
  {
    CStereoPhaser::Process(input, output, frames, variations);
    for (int channel = 0; channel < kOutputCount && channel < output.GetCount(); ++channel)
    {
      const float* samples = output.GetAt(channel).GetData();
      const int stride = output.GetAt(channel).GetStride();
      float peak = 0.0f;
      for (int k = 0; samples != nullptr && k < frames; ++k)
        peak = std::max(peak, std::fabs(samples[k * stride]));
      m_levels.SetValue(channel, std::min(peak, 1.0f));
    }
  }

  const ParamInfos& GetOutputParamInfos() const override { return m_outputInfos; }
  ParamInfos& GetOutputParamInfos() override { return m_outputInfos; }
  const Values& GetOutputValues() const override { return m_levels; }

private:
  void DescribeOutputs()
  {
    auto& infos = m_outputInfos.GetVector();
    infos.SetSize(kOutputCount, false);
    infos[0] = Tessel::DataModel::Objects::CParamInfo(2, 0.f, 1.f, 0.f, "Left Level", "", "peak of the left output");
    infos[1] = Tessel::DataModel::Objects::CParamInfo(2, 0.f, 1.f, 0.f, "Right Level", "", "peak of the right output");
  }

  Tessel::Audio::DSP::CBaseCoreDSPFilter::ParamInfoCollection m_outputInfos;
  Tessel::Audio::DSP::CParamsValues m_levels{kOutputCount};
};

} // namespace

IFilter* CreatePluginFilter()
{
  return new CMeteredStereoPhaser;
}
