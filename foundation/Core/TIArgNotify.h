#pragma once

namespace Tessel::Core {

// Something that can be told that an event happened, with its argument.
template <typename A>
class TIArgNotify
{
public:
  virtual void Notify(A argument) const = 0;
  virtual ~TIArgNotify() = default;
};

} // namespace Tessel::Core
