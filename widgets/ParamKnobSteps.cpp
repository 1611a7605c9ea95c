/*
 * Turns knob input steps into position changes, by visible positions or by pixels.
 */
#include "widgets/ParamKnobSteps.h"

namespace Tessel::DataModel::GUIWidgets {

float FineUnit(const Controls::IParamControl& control)
{
  const int ratio = control.GetFineRatio();
  return control.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

float PositionStep(const Controls::IParamControl& control, float pixelRange, float steps)
{
  const float positions = control.GetVisiblePositionsCount();
  // Five positions make four gaps, so one step moves 0.25.
  if (positions > 0.0f)
    return positions > 1.0f ? steps / (positions - 1.0f) : 0.0f;
  if (pixelRange == 0.0f)
    return 0.0f;
  // With a range of 200 and a fine ratio of 10, one step moves 0.0005.
  return steps / pixelRange * FineUnit(control);
}

} // namespace Tessel::DataModel::GUIWidgets
