#pragma once

#include <memory>

#include "foundation/Serialization/CIncrementalDataBuffer.h"

namespace Tessel::Serialization {

// A value record that undo snapshots share: one buffer and the number of
// snapshot maps that hold it. The value never changes once the record
// exists; only the count does, so holders reach it through const pointers.
// Created with a count of 1; the last Release deletes it with its buffer.
class CSharedDataBuffer
{
public:
  explicit CSharedDataBuffer(std::unique_ptr<CIncrementalDataBuffer> buffer);

  CSharedDataBuffer(const CSharedDataBuffer&) = delete;
  CSharedDataBuffer& operator=(const CSharedDataBuffer&) = delete;

  const CIncrementalDataBuffer& GetBuffer() const { return *m_buffer; }
  int GetReferenceCount() const { return m_referenceCount; }

  void AddReference() const;
  // Drops one reference; the record must not be used by this holder after.
  void Release() const;

private:
  ~CSharedDataBuffer();

  std::unique_ptr<CIncrementalDataBuffer> m_buffer;
  mutable int m_referenceCount = 1;
};

} // namespace Tessel::Serialization
