#include "audio/DSP/TrimTrailingZeroVariations.h"

#include "audio/DSP/CDynamicParamsVariations.h"

namespace Tessel::Audio::DSP {

namespace {

// NaN compares unordered with 0, so it counts as zero: a corrupt increment
// is dropped rather than spread over the block.
bool HasNonZeroValue(const Containers::TIConstValueVector<float>& values)
{
  const int count = values.GetCount();
  for (int i = 0; i < count; ++i)
  {
    const float value = values.GetValue(i);
    if (value < 0.f || value > 0.f)
      return true;
  }
  return false;
}

} // namespace

void TrimTrailingZeroVariations(CDynamicParamsVariations& variations)
{
  int keep = variations.GetOrderCount();
  while (keep > 1 && !HasNonZeroValue(variations.GetOrder(keep - 1)))
    --keep;
  // Without release the buffer stays: the dropped orders keep their storage
  // for the next block.
  variations.GetVector().SetSize(keep, false);
}

} // namespace Tessel::Audio::DSP
