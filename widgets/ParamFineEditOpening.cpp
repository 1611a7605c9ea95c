#include "widgets/ParamFineEditOpening.h"

namespace Tessel::DataModel::GUIWidgets {

void OpenParamFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::CLightWidget& widget, const Core::C2DPoint& screenPoint)
{
  // The old dialog ends its gesture before the new one begins its own.
  dialog.reset();
  dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
  // Hidden until placed, so it never shows at its default place first.
  dialog->SetVisible(false);
  if (!dialog->CreateInParentWindow(widget.GetNativeWindow()))
  {
    dialog.reset();
    return;
  }
  dialog->SetPosition(screenPoint);
  dialog->BringToFront();
  dialog->SetVisible(true);
}

} // namespace Tessel::DataModel::GUIWidgets
