#pragma once

namespace Tessel::Core {

// A flag that marks something as changed since its reader last looked.
class IDirty
{
public:
  virtual bool IsDirty() const = 0;
  virtual void ClearDirty() = 0;
  virtual ~IDirty() = default;
};

} // namespace Tessel::Core
