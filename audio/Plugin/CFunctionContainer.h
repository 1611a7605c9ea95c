#pragma once

#include "math/IFunction.h"

namespace Tessel::Audio::Plugin {

// Owns one function object (or none) and deletes it with itself.
class CFunctionContainer
{
public:
  CFunctionContainer() = default;
  CFunctionContainer(const CFunctionContainer&) = delete;
  CFunctionContainer& operator=(const CFunctionContainer&) = delete;
  virtual ~CFunctionContainer();

  // Null until a function is set.
  Math::IFunction* GetFunction() const { return m_function; }
  // Takes the function over (null allowed) and hands out the previous one,
  // now the caller's: it may be deleted outside a lock.
  Math::IFunction* Exchange(Math::IFunction* function);
  // Takes the function over and deletes the previous one.
  void Set(Math::IFunction* function);

private:
  Math::IFunction* m_function = nullptr;
};

} // namespace Tessel::Audio::Plugin
