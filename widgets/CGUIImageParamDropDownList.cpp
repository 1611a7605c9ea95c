/*
 * The held action is built without an owner and gets this widget once the bases exist.
 */
#include "widgets/CGUIImageParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Param& param)
  : THolder<CDropDownListButtonAction>(nullptr, param), CGUIImageActionButton(GetHeld())
{
  GetHeld().SetOwner(this);
}

} // namespace Tessel::DataModel::GUIWidgets
