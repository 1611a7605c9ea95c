#pragma once

#include "foundation/Core/C2DSize.h"
#include "platform/gfx/Context.h"

namespace Tessel::Graphics {

class IDrawSurface;
class IImage;
class IRGBPixelAccess;

// Pixels in memory behind a bitmap context of the drawing layer. Everything a
// bitmap creates belongs to the caller. Without a context the queries answer
// null, 0 or (0, 0) and nothing is drawn.
class IBitmap
{
public:
  virtual Platform::Gfx::ContextRef GetNativeContext() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  virtual int GetBitsPerPixel() const = 0;
  virtual const void* GetBits() const = 0;
  virtual void* GetBits() = 0;
  // A surface holding its own reference to the context (not to the pixels:
  // delete it before the bitmap lets its pixels go). The flag has no effect
  // on the bitmaps of this system.
  virtual IDrawSurface* CreateDrawSurface(bool flag) = 0;
  virtual IDrawSurface* CreateDrawSurface(bool flag) const = 0;
  // Zeroes the pixels of the 8-, 16-, 24- and 32-bit formats.
  virtual void Clear() = 0;
  // A snapshot: later drawing does not change it.
  virtual IImage* CreateImage() const = 0;
  // Null without pixels or for another depth.
  virtual IRGBPixelAccess* CreatePixelAccess() = 0;
  virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
  virtual ~IBitmap() = default;
};

} // namespace Tessel::Graphics
