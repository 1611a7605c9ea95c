#pragma once

#include "foundation/Core/C2DSize.h"
#include "platform/gfx/Image.h"

namespace Tessel::Graphics {

// An immutable picture over a native image of the drawing layer.
class IImage
{
public:
  // Borrowed; null when there is none.
  virtual Platform::Gfx::ImageRef GetNativeImage() = 0;
  virtual Platform::Gfx::ImageRef GetNativeImage() const = 0;
  // (0, 0) and 0 without a native image.
  virtual Core::C2DSize GetSize() const = 0;
  virtual int GetBitsPerPixel() const = 0;
  virtual ~IImage() = default;
};

} // namespace Tessel::Graphics
