#pragma once

#include "datamodel/IConstCollection.h"
#include "foundation/Containers/ICount.h"

namespace Tessel::DataModel {

// A collection whose count can be set, creating or removing items.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
};

} // namespace Tessel::DataModel
