#pragma once

#include "graphics/IBitmap.h"

namespace Tessel::Graphics {

// A bitmap whose pixels can be shared by count.
class ISharedBitmap : public virtual IBitmap
{
public:
  ~ISharedBitmap() override = default;
  // A new bitmap on the same pixels, owned by the caller.
  virtual ISharedBitmap* Share() = 0;
  virtual ISharedBitmap* Share() const = 0;
  virtual int GetShareCount() const = 0;
};

} // namespace Tessel::Graphics
