/*
 * Counts the holders of one shared buffer and deletes the record when the last lets go; the plain
 * integer count needs its holders on one thread at a time.
 */
#include "foundation/Serialization/CSharedDataBuffer.h"

#include <cassert>
#include <utility>

namespace Tessel::Serialization {

CSharedDataBuffer::CSharedDataBuffer(std::unique_ptr<CIncrementalDataBuffer> buffer) : m_buffer(std::move(buffer))
{
  assert(m_buffer != nullptr);
}

CSharedDataBuffer::~CSharedDataBuffer() = default;

void CSharedDataBuffer::AddReference() const
{
  ++m_referenceCount;
}

void CSharedDataBuffer::Release() const
{
  assert(m_referenceCount > 0);
  if (--m_referenceCount == 0)
    delete this;
}

} // namespace Tessel::Serialization
