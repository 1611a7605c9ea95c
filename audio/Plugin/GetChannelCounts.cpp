/*
 * Turns pin counts into a pair of channel counts, neither of them zero.
 */
#include "audio/Plugin/GetChannelCounts.h"

#include "audio/DSP/IProcessInfo.h"

namespace Tessel::Audio::Plugin {

void GetChannelCounts(const DSP::IProcessInfo& info, int& inputs, int& outputs)
{
  inputs = info.GetInputPins().GetCount();
  outputs = info.GetOutputPins().GetCount();
  if (inputs == 0)
    inputs = outputs;
  if (outputs == 0)
    outputs = inputs;
  // Both are still zero here only if neither side had pins.
  if (inputs == 0 && outputs == 0)
    inputs = outputs = 2;
}

} // namespace Tessel::Audio::Plugin
