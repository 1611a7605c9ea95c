#pragma once

namespace Tessel::Core {

// An object that can be connected to a model object of type T (found, for
// example, by identifier once a skin is parsed).
template <typename T>
class TIConnect
{
public:
  virtual void Connect(T& object) = 0;
  virtual ~TIConnect() = default;
};

} // namespace Tessel::Core
