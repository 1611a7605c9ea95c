#pragma once

#include <utility>

#include "foundation/Core/TOwnership.h"

namespace Tessel::Core {

// A TOwnership whose copies hold, and own, a Clone of the source's object
// (an empty source gives an empty copy). T provides Clone.
template <typename T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
  TOwnershipWithClone() = default;
  TOwnershipWithClone(T* object, int owned) : TOwnership<T>(object, owned) {}

  TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(CloneOf(other), 1) {}

  TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
  {
    if (this != &other)
      this->Set(CloneOf(other), 1);
    return *this;
  }

  TOwnershipWithClone(TOwnershipWithClone&& other) noexcept : TOwnership<T>(std::move(other)) {}

  TOwnershipWithClone& operator=(TOwnershipWithClone&& other) noexcept
  {
    TOwnership<T>::operator=(std::move(other));
    return *this;
  }

private:
  static T* CloneOf(const TOwnershipWithClone& other)
  {
    T* object = other.GetObject();
    return object != nullptr ? object->Clone() : nullptr;
  }
};

} // namespace Tessel::Core
