#pragma once

#include <memory>

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUISysFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows a dialog not yet created at a screen point, in front, as the key
// window, on the widget's window. False when its window cannot be made: its
// gesture has then begun and ended.
//
// Threads: the GUI thread.
bool ShowFineEditDialog(CGUISysFineEditDialog& dialog, GUI::CLightWidget& widget, const Core::C2DPoint& screenPoint);

// Opens a new fine-edit dialog on object in place of the opener's previous
// one (held in dialog), which is deleted first, so an opener never has two
// and the old dialog ends its gesture before the new one begins its own. A
// dialog whose window cannot be made is let go at once.
template <typename TDialog, typename TObject>
void OpenFineEditDialog(std::unique_ptr<TDialog>& dialog, TObject& object, GUI::CLightWidget& widget,
                        const Core::C2DPoint& screenPoint)
{
  dialog.reset();
  dialog = std::make_unique<TDialog>(object);
  if (!ShowFineEditDialog(*dialog, widget, screenPoint))
    dialog.reset();
}

} // namespace Tessel::DataModel::GUIWidgets
