#pragma once

#include "foundation/Core/THolder.h"
#include "widgets/CDropDownListButtonAction.h"
#include "widgets/CSkinParamDropDownUserControl.h"

namespace Tessel::DataModel::GUIWidgets {

// A menu button: an action button (TActionButton, built on the action it
// runs) that pops its parameter's values up as a menu
// (CDropDownListButtonAction) on a click or on Return; a right click or
// "d" resets the parameter first in the chain of controls. The action is
// held before the button, so it is built before the button that runs it
// and outlives it.
//
// Threads: the GUI thread.
template <typename TActionButton>
class TParamDropDownList : private Core::THolder<CDropDownListButtonAction>, public TActionButton
{
public:
  using Param = CDropDownListButtonAction::Param;

  // Edits param until the control is connected to another parameter; param
  // must outlive that.
  explicit TParamDropDownList(Param& param)
    : THolder<CDropDownListButtonAction>(nullptr, param), TActionButton(GetHeld())
  {
    GetHeld().SetOwner(this);
  }

  GUI::IMouseTarget& GetUserMouseTarget() override { return m_resetControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_resetControl; }

  // For the skin: the parameter's control (connection, positions count)
  // and the entries' number format.
  Controls::CParamControl& GetControl() { return GetHeld().GetControl(); }
  Core::TIConnect<Param>& GetConnector() { return GetHeld().GetControl(); }
  Objects::CParamDataToText& GetConverter() { return GetHeld().GetConverter(); }

private:
  CSkinParamDropDownUserControl m_resetControl{TActionButton::GetUserMouseTarget(),
                                               TActionButton::GetUserKeyboardTarget(), GetHeld().GetControl()};
};

} // namespace Tessel::DataModel::GUIWidgets
