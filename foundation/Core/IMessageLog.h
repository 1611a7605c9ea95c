#pragma once

#include <cstdint>

namespace Tessel::Core {

// Where parsers and loaders report what they find while they work. Kinds:
// 0 error, 1 warning, 2 information.
class IMessageLog
{
public:
  // Appends a message of the kind, unless its level lies above the log's
  // (the system's callers pass 0). A null text is an empty message.
  virtual void Log(int kind, const char* text, std::uint32_t level) = 0;
  virtual ~IMessageLog() = default;
};

} // namespace Tessel::Core
