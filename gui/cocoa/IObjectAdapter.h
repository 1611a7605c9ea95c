#pragma once

namespace Tessel::GUI {

// A toolkit object that adopted a native object it did not make: it can let
// go of it again, leaving the native object as it was before.
class IObjectAdapter
{
public:
  virtual void DetachView() = 0;
  virtual ~IObjectAdapter() = default;
};

} // namespace Tessel::GUI
