#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {

// A stream of text held within a fixed bound: its first head bytes and its
// last tail bytes, and the count of the bytes between, which are dropped.
// Its memory is taken once, when it is made, whatever is appended.
//
// Threads: one thread at a time.
class CBoundedText
{
public:
  CBoundedText(std::size_t head, std::size_t tail);

  void Append(const char* data, std::size_t size);
  void Clear();

  bool IsEmpty() const { return m_size == 0; }
  // The bytes appended since made or cleared, whether kept or dropped.
  std::size_t GetSize() const { return m_size; }
  std::size_t GetDropped() const { return m_size - m_head.size() - m_tailSize; }
  const std::string& GetHead() const { return m_head; }
  std::string GetTail() const;
  // The head and the tail joined: the whole text when nothing was dropped.
  std::string GetKept() const { return m_head + GetTail(); }

private:
  std::size_t m_headLimit;
  std::string m_head;
  // The tail, a ring: its oldest byte at m_tailStart.
  std::vector<char> m_tail;
  std::size_t m_tailStart = 0;
  std::size_t m_tailSize = 0;
  std::size_t m_size = 0;
};

} // namespace Tessel::Platform::HostLibrary
