#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/ILightWidget.h"
#include "widgets/CGUISysParamFineEditDialog.h"

// What the pad's mouse and keyboard controls share: the step arithmetic of
// an axis and the opening of the fine-edit dialog.
namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures {

// The factor of a pixel or key step: 1 / fine ratio while the control is
// in fine mode, else 1.
float FineFactor(const Controls::IParamControl& control);

// The position step between two neighbouring discrete positions, 1 / (n - 1)
// for the control's visible positions count n; 0 when it has only one
// position (nowhere to go) and -1 for a continuous control.
float DiscreteStep(const Controls::IParamControl& control);

// Replaces dialog by a new fine-edit dialog on control, a panel over the
// widget's window shown at a screen point and made the key window.
void OpenFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                        GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

} // namespace Tessel::DataModel::GUIWidgets::ScratchPadGestures
