/*
 * Keeps the start and the end of a byte stream in bounded memory. Append fills the head first and
 * sends what is left to a ring, whose oldest bytes give way to new ones, while GetTail puts the
 * ring back in order.
 */
#include "platform/HostLibrary/Host/CBoundedText.h"

#include <algorithm>
#include <cstddef>

namespace Tessel::Platform::HostLibrary {

CBoundedText::CBoundedText(std::size_t head, std::size_t tail) : m_headLimit(head), m_tail(tail)
{
  m_head.reserve(head);
}

void CBoundedText::Append(const char* data, std::size_t size)
{
  m_size += size;
  const std::size_t toHead = std::min(size, m_headLimit - m_head.size());
  m_head.append(data, toHead);
  data += toHead;
  size -= toHead;
  const std::size_t capacity = m_tail.size();
  // Returning on a zero capacity also keeps the modulo below from dividing by zero.
  if (size == 0 || capacity == 0)
    return;
  // Only the last capacity bytes of what is appended can stay.
  if (size >= capacity)
  {
    std::copy(data + size - capacity, data + size, m_tail.begin());
    m_tailStart = 0;
    m_tailSize = capacity;
    return;
  }
  // Written after the newest byte, over the oldest once the ring is full.
  const std::size_t end = (m_tailStart + m_tailSize) % capacity;
  // The write may wrap. With capacity 4, start 0 and 3 bytes held, two more go to indices 3 and 0;
  // the start then moves to 1 and the size to 4.
  const std::size_t first = std::min(size, capacity - end);
  std::copy(data, data + first, m_tail.begin() + static_cast<std::ptrdiff_t>(end));
  std::copy(data + first, data + size, m_tail.begin());
  const std::size_t total = m_tailSize + size;
  if (total > capacity)
    m_tailStart = (m_tailStart + total - capacity) % capacity;
  m_tailSize = std::min(total, capacity);
}

void CBoundedText::Clear()
{
  m_head.clear();
  m_tailStart = 0;
  m_tailSize = 0;
  m_size = 0;
}

std::string CBoundedText::GetTail() const
{
  std::string tail;
  tail.reserve(m_tailSize);
  const std::size_t capacity = m_tail.size();
  const std::size_t first = std::min(m_tailSize, capacity - m_tailStart);
  tail.append(m_tail.data() + m_tailStart, first);
  tail.append(m_tail.data(), m_tailSize - first);
  return tail;
}

} // namespace Tessel::Platform::HostLibrary
