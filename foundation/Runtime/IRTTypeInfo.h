#pragma once

namespace Tessel::Runtime {

// The run-time description of a class: its name and its GUID string.
class IRTTypeInfo
{
public:
  virtual const char* GetName() const = 0;
  virtual const char* GetGUID() const = 0;
  virtual ~IRTTypeInfo() = default;
};

} // namespace Tessel::Runtime
