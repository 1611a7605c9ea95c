#include "widgets/ScratchPadGestures.h"

namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures {

float FineFactor(const Controls::IParamControl& control, bool fine)
{
  const int ratio = control.GetFineRatio();
  return fine && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

float DiscreteStep(const Controls::IParamControl& control)
{
  const float count = control.GetVisiblePositionsCount();
  if (!(count > 0.0f))
    return -1.0f;
  // A single position has no neighbour: no step rather than 1 / 0.
  return count > 1.0f ? 1.0f / (count - 1.0f) : 0.0f;
}

} // namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures
