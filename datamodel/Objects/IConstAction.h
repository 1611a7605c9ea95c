#pragma once

#include "datamodel/Objects/IConstActionInfo.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IConstEnable.h"

namespace Tessel::DataModel::Objects {

// Something the user can trigger (a menu item, a button, a built-in function
// of the editor): Execute runs it while it is enabled.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
  ~IConstAction() override = default;

  virtual IConstActionInfo& GetInfo() = 0;
};

} // namespace Tessel::DataModel::Objects
