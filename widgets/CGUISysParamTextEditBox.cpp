/*
 * Passes the held text control to the box base, then limits writes to the end of editing.
 */
#include "widgets/CGUISysParamTextEditBox.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Param& param) : THolder(param), CTextEditBoxBase(&GetHeld())
{
  SetChangeOnType(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

} // namespace Tessel::DataModel::GUIWidgets
