#pragma once

namespace Tessel::Audio::DSP {

class CDynamicParamsVariations;

// Drops the trailing orders of a block's variations whose values are all
// zero, keeping at least one order: a block without any ramp carries only
// its values, and the filter walks no empty increments. An order without
// values, or whose values are all zero or NaN, counts as zero. Never frees
// or allocates, so the audio thread calls it once per block.
void TrimTrailingZeroVariations(CDynamicParamsVariations& variations);

} // namespace Tessel::Audio::DSP
