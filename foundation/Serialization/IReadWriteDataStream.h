#pragma once

#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// Both sides of a data object; every concrete data object implements it.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
public:
  ~IReadWriteDataStream() override = default;
};

} // namespace Tessel::Serialization
