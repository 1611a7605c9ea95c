#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Core {

// Whether a user gesture on a value (a drag, a host control touch) is in
// progress, with events fired when one starts and ends.
class IConstCapture
{
public:
  virtual IEventProvider& GetCaptureBeginEvent() = 0;
  virtual IEventProvider& GetCaptureEndEvent() = 0;
  virtual bool IsCaptured() const = 0;
  virtual ~IConstCapture() = default;
};

} // namespace Tessel::Core
