#pragma once

#include <cassert>

#include "foundation/Core/CStepGrowthStrategy.h"

namespace Tessel::Core {

// Growable array whose resize discards the contents whenever the capacity
// changes: for callers that rewrite every element after resizing, and for
// arrays sized once.
//
// Every one of the capacity slots holds a constructed element; slots past the
// count keep their last value until the buffer is freed.
template <typename T, typename TGrowthStrategy = CStepGrowthStrategy>
class TNCDynamicVector
{
public:
  TNCDynamicVector() { ResizeWithoutCopy(0, true); }

  explicit TNCDynamicVector(const TGrowthStrategy& strategy) : m_strategy(strategy)
  {
    ResizeWithoutCopy(0, true);
  }

  // A vector of count elements (count and capacity both count).
  explicit TNCDynamicVector(int count)
  {
    if (count > 0)
    {
      m_data = new T[count];
      m_count = m_capacity = count;
    }
  }

  TNCDynamicVector(const TNCDynamicVector&) = delete;
  TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

  virtual ~TNCDynamicVector()
  {
    delete[] m_data;
    m_data = nullptr;
    m_count = m_capacity = 0;
  }

  // Sets the element count; the capacity follows the growth strategy. Without
  // release the capacity never decreases.
  virtual void SetSize(int count, bool release) { ResizeWithoutCopy(count, release); }

  int GetCount() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  T* GetData() { return m_data; }
  const T* GetData() const { return m_data; }
  const TGrowthStrategy& GetGrowthStrategy() const { return m_strategy; }

  T& operator[](int index) { assert(index >= 0 && index < m_capacity); return m_data[index]; }
  const T& operator[](int index) const { assert(index >= 0 && index < m_capacity); return m_data[index]; }
  T& GetAt(int index) { return (*this)[index]; }
  const T& GetAt(int index) const { return (*this)[index]; }

  T* begin() { return m_data; }
  T* end() { return m_data + m_count; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_count; }

protected:
  // Stores the count and returns the old count together with the capacity the
  // buffer must be reallocated to, or -1 when the buffer stays.
  int BeginResize(int count, bool release, int& oldCount)
  {
    assert(count >= 0);
    oldCount = m_count;
    m_count = count;
    const int newCapacity = m_strategy.GetNewCapacity(count, m_capacity);
    if (newCapacity > m_capacity || (newCapacity < m_capacity && release))
      return newCapacity;
    return -1;
  }

  // Replaces the buffer by newData of newCapacity elements, freeing the old one.
  void AdoptBuffer(T* newData, int newCapacity)
  {
    delete[] m_data;
    m_data = newData;
    m_capacity = newCapacity;
  }

  void ResizeWithoutCopy(int count, bool release)
  {
    int oldCount;
    const int newCapacity = BeginResize(count, release, oldCount);
    if (newCapacity >= 0)
      AdoptBuffer(newCapacity > 0 ? new T[newCapacity] : nullptr, newCapacity);
  }

  T* m_data = nullptr;
  int m_count = 0;
  int m_capacity = 0;
  TGrowthStrategy m_strategy;
};

} // namespace Tessel::Core
