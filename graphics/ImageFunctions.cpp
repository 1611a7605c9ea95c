/*
 * Draws images into bitmaps and turns a picture and a mask into one image with transparency. Both
 * inputs are first drawn into 32-bit bitmaps of the picture's size, which gives the pixel loop the
 * equal formats it demands. The loop turns the mask's brightness into alpha and scales the colours
 * by it, and the result becomes a shared image.
 */
#include "graphics/ImageFunctions.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

namespace {

// Row y of a 32-bit bitmap's words, with the context's row length.
const std::uint32_t* Row(const IBitmap& bitmap, int y)
{
  const auto* bits = static_cast<const unsigned char*>(bitmap.GetBits());
  // The offset is added in bytes before the cast to words, because the row length counts bytes.
  return reinterpret_cast<const std::uint32_t*>(
    bits + static_cast<size_t>(y) * Platform::Gfx::BitmapContextGetBytesPerRow(bitmap.GetNativeContext()));
}

} // namespace

void RenderImageToBitmap(const IImage& image, IBitmap& bitmap, bool flag, const Core::C2DPoint& destination)
{
  const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(flag));
  if (surface)
    surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize());
}

IBitmap* CreateMaskedBitmap(const IBitmap& image, const IBitmap& mask)
{
  const Core::C2DSize size = image.GetSize();
  if (!image.GetBits() || !mask.GetBits() || image.GetBitsPerPixel() != 32 || mask.GetBitsPerPixel() != 32 ||
      mask.GetSize() != size)
  {
    std::fprintf(stderr, "Graphics: no masked bitmap: the image and the mask must be 32-bit pixels of one size\n");
    // A refusal yields a bitmap of size (0, 0) and not null, so a caller must test its contents.
    return new CDIBBitmap(Core::C2DSize(), 32);
  }
  auto* result = new CDIBBitmap(size, 32);
  if (!result->GetBits())
    return result;
  for (int y = 0; y < size.height; ++y)
  {
    const std::uint32_t* c = Row(image, y);
    const std::uint32_t* m = Row(mask, y);
    auto* out = const_cast<std::uint32_t*>(Row(*result, y));
    for (int x = 0; x < size.width; ++x)
    {
      // Weights red, green and blue 1:2:1, which keeps l within 0 to 255; red 255, green 128 and
      // blue 0 give 511 >> 2 = 127.
      const std::uint32_t l = (((m[x] >> 16) & 255) + (m[x] & 255) + 2 * ((m[x] >> 8) & 255)) >> 2;
      // Colours are stored premultiplied by l: red 200 with l 127 gives 25400 / 255 = 99.
      const std::uint32_t red = ((c[x] >> 16) & 255) * l / 255;
      const std::uint32_t green = ((c[x] >> 8) & 255) * l / 255;
      const std::uint32_t blue = (c[x] & 255) * l / 255;
      out[x] = l << 24 | red << 16 | green << 8 | blue;
    }
  }
  return result;
}

ISharedImage* CombineImageWithMask(const IImage& image, const IImage& mask, bool flag)
{
  const Core::C2DSize size = image.GetSize();
  if (!image.GetNativeImage())
    return nullptr;
  CDIBBitmap picture(size, 32);
  RenderImageToBitmap(image, picture, flag, Core::C2DPoint(0, 0));
  // The mask is drawn unscaled, so a part beyond the picture's size is cut off.
  CDIBBitmap brightness(size, 32);
  RenderImageToBitmap(mask, brightness, flag, Core::C2DPoint(0, 0));
  const std::unique_ptr<IBitmap> masked(CreateMaskedBitmap(picture, brightness));
  if (!masked->GetNativeContext())
    return nullptr;
  return new CSharedImage(Platform::Gfx::BitmapContextCreateImage(masked->GetNativeContext()));
}

} // namespace Tessel::Graphics
