#pragma once

#include "datamodel/Objects/IConstActionInfo.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IConstEnable.h"

namespace Tessel::DataModel::Objects {

// Something the user can trigger (a menu item, a button, a built-in function
// of the editor). The enabled state is for the callers (menus, buttons),
// which check it before they execute: Execute need not consult it, and the
// member-function actions (TActionWrapper, TConstAsyncActionWrapper) run
// whatever the state.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
  ~IConstAction() override = default;

  virtual IConstActionInfo& GetInfo() = 0;
};

} // namespace Tessel::DataModel::Objects
