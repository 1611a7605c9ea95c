/*
 * Builds the string control first, gives its address to the box base, then turns change on type
 * on.
 */
#include "widgets/CGUISysStringEditBox.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(StringObject& string) : THolder(string), CTextEditBoxBase(&GetHeld())
{
  SetChangeOnType(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

} // namespace Tessel::DataModel::GUIWidgets
