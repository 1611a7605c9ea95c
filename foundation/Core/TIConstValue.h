#pragma once

#include "foundation/Core/IValueChangedEventProvider.h"

namespace Tessel::Core {

// A value that can be read and followed.
template <typename V>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
  virtual V GetValue() const = 0;
};

} // namespace Tessel::Core
