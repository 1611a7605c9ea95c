#pragma once

namespace Tessel::Core {

// Something that can be told that an event happened. Notify is const so that
// a TConstCommand can forward one provider's notifications to another.
class INotify
{
public:
  virtual void Notify() const = 0;
  virtual ~INotify() = default;
};

} // namespace Tessel::Core
