#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUISysParamFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

// Opens the fine-edit dialog of a control's parameter at a screen point, in
// front, as the key window, on the widget's window: the opener's previous
// dialog (held in dialog) is deleted first, so an opener never has two. A
// dialog whose window cannot be made is let go at once; its gesture has
// begun and ended.
//
// Threads: the GUI thread.
void OpenParamFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::CLightWidget& widget, const Core::C2DPoint& screenPoint);

} // namespace Tessel::DataModel::GUIWidgets
