#pragma once

namespace Tessel::Audio::DSP {
class IProcessInfo;
} // namespace Tessel::Audio::DSP

namespace Tessel::Audio::Plugin {

// The plug-in's channel counts from its filter's pins: a side without pins
// takes the other side's count, and a filter without any pins is stereo.
void GetChannelCounts(const DSP::IProcessInfo& info, int& inputs, int& outputs);

} // namespace Tessel::Audio::Plugin
