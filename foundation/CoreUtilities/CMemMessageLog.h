#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/IMessageLog.h"

namespace Tessel::CoreUtilities {

// The message log kept in memory, in the order logged, for its owner to
// count by kind and show. A new log keeps every level. Used on one thread at
// a time.
class CMemMessageLog : public Core::IMessageLog
{
public:
  enum : int
  {
    kError = 0,
    kWarning = 1,
    kInformation = 2,
  };

  struct CMessage
  {
    int kind;
    Core::CCharString text;
    // The log's level when the message was logged.
    std::uint32_t level;
  };

  CMemMessageLog() = default;

  void Log(int kind, const char* text, std::uint32_t level) override;

  void Clear();
  // Removes every message of the kind; the others keep their order.
  void RemoveMessages(int kind);
  // Messages within the log's level: all of them, or those of one kind.
  int GetMessagesCount() const;
  int GetMessagesCountOfType(int kind) const;

  // Oldest first.
  const std::vector<CMessage>& GetMessages() const { return m_messages; }

private:
  // Messages above it are dropped; all ones keeps everything.
  std::uint32_t m_level = ~std::uint32_t{0};
  std::vector<CMessage> m_messages;
};

} // namespace Tessel::CoreUtilities
