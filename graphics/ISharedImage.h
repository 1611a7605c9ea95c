#pragma once

#include "graphics/IImage.h"

namespace Tessel::Graphics {

// An image whose native image is shared by count.
class ISharedImage : public virtual IImage
{
public:
  ~ISharedImage() override = default;
  // A new image on the same native image, owned by the caller.
  virtual ISharedImage* Share() = 0;
  virtual ISharedImage* Share() const = 0;
  virtual int GetShareCount() const = 0;
};

} // namespace Tessel::Graphics
