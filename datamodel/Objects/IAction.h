#pragma once

#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/IEnable.h"

namespace Tessel::DataModel::Objects {

// An action whose enabled state can be switched.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
};

} // namespace Tessel::DataModel::Objects
