#pragma once

#include "foundation/Core/C2DSize.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Graphics {

class IConst2DSize
{
public:
  virtual Core::C2DSize GetSize() const = 0;
  // Fires after every change of the size.
  virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
  virtual ~IConst2DSize() = default;
};

} // namespace Tessel::Graphics
