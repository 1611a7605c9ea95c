#include "foundation/CoreUtilities/CMemMessageLog.h"

#include <algorithm>

namespace Tessel::CoreUtilities {

void CMemMessageLog::Log(int kind, const char* text, std::uint32_t level)
{
  if (level > m_level)
    return;
  m_messages.push_back(CMessage{kind, Core::CCharString(text), m_level});
}

void CMemMessageLog::Clear()
{
  m_messages.clear();
}

void CMemMessageLog::RemoveMessages(int kind)
{
  m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                  [kind](const CMessage& message) { return message.kind == kind; }),
                   m_messages.end());
}

int CMemMessageLog::GetMessagesCount() const
{
  return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                        [this](const CMessage& message) { return message.level <= m_level; }));
}

int CMemMessageLog::GetMessagesCountOfType(int kind) const
{
  return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [this, kind](const CMessage& message) {
    return message.kind == kind && message.level <= m_level;
  }));
}

} // namespace Tessel::CoreUtilities
