#pragma once

#include <utility>

namespace Tessel::Core {

// Holds one object of type T as a base part of the class that derives from
// it, so that the object is constructed before the bases listed after the
// holder and can be handed to them (and is destroyed after them). Tag tells
// apart two holders of one type in the same class.
template <typename T, int Tag = 0>
class THolder
{
protected:
  THolder() = default;
  // The held object constructed from the arguments.
  template <typename... TArgs>
  explicit THolder(TArgs&&... args) : m_held(std::forward<TArgs>(args)...)
  {
  }
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;
  ~THolder() = default;

  T& GetHeld() { return m_held; }
  const T& GetHeld() const { return m_held; }

private:
  T m_held;
};

} // namespace Tessel::Core
