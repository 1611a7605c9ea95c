#pragma once

#include <cstddef>

namespace Tessel::Testing {

// Counts the global operator new calls made on the calling thread while the
// scope lives. Used to prove that real-time paths allocate nothing.
class CAllocationCounter
{
public:
  CAllocationCounter();
  ~CAllocationCounter();
  CAllocationCounter(const CAllocationCounter&) = delete;
  CAllocationCounter& operator=(const CAllocationCounter&) = delete;

  std::size_t GetCount() const;
  // The bytes that operator new holds now, all threads together (as they
  // were asked for): unchanged over a repeated cycle when the cycle leaks
  // nothing.
  static std::ptrdiff_t GetLiveBytes();

private:
  std::size_t m_startCount;
  bool m_wasCounting;
};

} // namespace Tessel::Testing
