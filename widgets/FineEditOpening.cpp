#include "widgets/FineEditOpening.h"

namespace Tessel::DataModel::GUIWidgets {

bool ShowFineEditDialog(CGUISysFineEditDialog& dialog, GUI::CLightWidget& widget, const Core::C2DPoint& screenPoint)
{
  const double gesture = GUI::CWindow::CurrentEventTime();
  // Hidden until placed, so it never shows at its default place first.
  dialog.SetVisible(false);
  if (!dialog.CreateInParentWindow(widget.GetNativeWindow()))
    return false;
  dialog.SetPosition(screenPoint);
  dialog.BringToFront();
  dialog.SetVisible(true);
  // Keys typed right after the gesture are the window's.
  dialog.TakeQueuedKeys(gesture);
  return true;
}

} // namespace Tessel::DataModel::GUIWidgets
