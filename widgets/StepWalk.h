#pragma once

#include <cmath>

// Where the grid's and the ruler's walks of position steps start.
namespace Tessel::DataModel::GUIWidgets {

// Steps before the view that a walk takes one by one, its position
// accumulating in single precision as an ordinary grid's or ruler's always
// has; a view further away is jumped to.
constexpr int kAccumulatedSteps = 4096;

// The first position of a walk origin + k * step (k = 1, 2, ...) toward
// target, where the view begins: origin + step while target is at most
// kAccumulatedSteps steps away, else the position just before target,
// computed in double. False when target lies further than double resolves
// one step (2^52 steps): no position of the walk can land in the view.
inline bool FirstStepPosition(float origin, float step, double target, float& position)
{
  const double index = std::floor((target - origin) / step) - 1.0;
  if (!(index > kAccumulatedSteps))
  {
    position = origin + step;
    return true;
  }
  if (index > 4503599627370496.0)
    return false;
  position = static_cast<float>(origin + index * static_cast<double>(step));
  return true;
}

} // namespace Tessel::DataModel::GUIWidgets
