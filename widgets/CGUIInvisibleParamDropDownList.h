#pragma once

#include "widgets/CGUIInvisibleActionButton.h"
#include "widgets/TParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {

// The menu button without a picture, laid over the skin's artwork
// (TParamDropDownList says how it behaves).
//
// Threads: the GUI thread.
class CGUIInvisibleParamDropDownList : public TParamDropDownList<CGUIInvisibleActionButton>
{
public:
  using TParamDropDownList::TParamDropDownList;
};

} // namespace Tessel::DataModel::GUIWidgets
