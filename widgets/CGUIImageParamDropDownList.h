#pragma once

#include "widgets/CGUIImageActionButton.h"
#include "widgets/TParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {

// The menu button of state images (TParamDropDownList says how it behaves).
//
// Threads: the GUI thread.
class CGUIImageParamDropDownList : public TParamDropDownList<CGUIImageActionButton>
{
public:
  using TParamDropDownList::TParamDropDownList;
};

} // namespace Tessel::DataModel::GUIWidgets
