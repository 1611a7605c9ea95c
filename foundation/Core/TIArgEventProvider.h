#pragma once

#include "foundation/Core/TIArgCommand.h"

namespace Tessel::Core {

// Registration of listeners that take the event's argument; the operations
// behave as those of IEventProvider.
template <typename A>
class TIArgEventProvider
{
public:
  using Command = TIArgCommand<A>;

  virtual void AddListener(Command* command) = 0;
  virtual void AddListener(Command& command) = 0;
  virtual void RemoveListener(Command*& command, bool deleteCommand) = 0;
  virtual void RemoveListener(Command* command) = 0;
  virtual ~TIArgEventProvider() = default;
};

} // namespace Tessel::Core
