/*
 * Adds copying to the growable array: SetSize carries the old elements into a new buffer, while
 * copy construction and assignment go through CopyFrom, which overwrites them. The base decides
 * whether a new buffer is needed and takes it over.
 */
#pragma once

#include "foundation/Core/TEqualOperatorCopier.h"
#include "foundation/Core/TNCDynamicVector.h"

namespace Tessel::Core {

// Growable array whose resize keeps the leading elements across a
// reallocation, copied by the copier policy.
template <typename T, typename TGrowthStrategy = CStepGrowthStrategy,
          template <typename> class TCopier = TEqualOperatorCopier>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy>
{
  using Base = TNCDynamicVector<T, TGrowthStrategy>;

public:
  TDynamicVector() = default;
  explicit TDynamicVector(const TGrowthStrategy& strategy) : Base(strategy) {}
  explicit TDynamicVector(int count) : Base(count) {}

  // Copies hold their own buffer with the other vector's elements.
  TDynamicVector(const TDynamicVector& other) : Base(other.m_strategy) { CopyFrom(other); }
  TDynamicVector& operator=(const TDynamicVector& other)
  {
    if (this != &other)
      CopyFrom(other);
    return *this;
  }

  void SetSize(int count, bool release) override
  {
    int oldCount;
    const int newCapacity = Base::BeginResize(count, release, oldCount);
    // A negative capacity means the present buffer stays in use, so nothing is copied.
    if (newCapacity < 0)
      return;
    T* newData = newCapacity > 0 ? new T[newCapacity] : nullptr;
    // The smaller number bounds the copy when shrinking: 10 old elements and a new capacity of 4
    // copy 4, and a capacity of 0 copies none into the null buffer.
    if (this->m_data != nullptr)
      TCopier<T>::Copy(newData, this->m_data, oldCount < newCapacity ? oldCount : newCapacity);
    Base::AdoptBuffer(newData, newCapacity);
  }

private:
  void CopyFrom(const TDynamicVector& other)
  {
    // The old elements are about to be overwritten, so the resize need not keep them.
    Base::ResizeWithoutCopy(other.m_count, true);
    if (other.m_count > 0)
      TCopier<T>::Copy(this->m_data, other.m_data, other.m_count);
  }
};

} // namespace Tessel::Core
