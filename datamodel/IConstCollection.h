#pragma once

#include "foundation/Containers/IConstCount.h"
#include "foundation/Core/IDisconnect.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Core/TIArgEventProvider.h"

namespace Tessel::DataModel {

// A model object holding a variable number of items. A count change is
// announced twice: the count-changing event, with the new count, before any
// item changes, and the count-changed event once the items have changed.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
  ~IConstCollection() override = default;
  virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() = 0;
  virtual Core::IEventProvider& GetCountChangedEvent() = 0;
};

} // namespace Tessel::DataModel
