/*
 * Applies the shared opening template to the parameter dialog, which is constructed from the
 * control; the opener's pointer is null after a failure.
 */
#include "widgets/ParamFineEditOpening.h"

#include "widgets/FineEditOpening.h"

namespace Tessel::DataModel::GUIWidgets {

void OpenParamFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::CLightWidget& widget, const Core::C2DPoint& screenPoint)
{
  OpenFineEditDialog(dialog, control, widget, screenPoint);
}

} // namespace Tessel::DataModel::GUIWidgets
