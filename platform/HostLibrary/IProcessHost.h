#pragma once

#include <cstdint>

#include "platform/HostLibrary/SHostCommand.h"
#include "platform/HostLibrary/SViewRect.h"

namespace Tessel::Platform::HostLibrary {

// The host's side of the calls a process makes to it. A process reaches its
// host only through this; CHostedProcess is the library's implementation.
// Control numbers reaching it are valid.
class IProcessHost
{
public:
  // An automation write. The host records it and echoes the value back into
  // the process's SetControlValue.
  virtual int32_t PostControlValue(int32_t number, int32_t value) = 0;
  virtual int32_t TouchControl(int32_t number) = 0;
  virtual int32_t ReleaseControl(int32_t number) = 0;
  virtual int32_t SendHostCommand(const SHostCommand& command) = 0;
  virtual void ViewRectChanged(const SViewRect& rect) = 0;

protected:
  ~IProcessHost() = default;
};

} // namespace Tessel::Platform::HostLibrary
