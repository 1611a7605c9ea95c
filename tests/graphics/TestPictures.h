#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Core/C2DRectangle.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "platform/gfx/ImageFile.h"

namespace Tessel::Testing {

// A 32-bit bitmap whose pixel (x, y) is the premultiplied word pixel(x, y)
// (0xAARRGGBB).
template <typename Pixel>
std::unique_ptr<Graphics::CDIBBitmap> MakePixels(int width, int height, Pixel pixel)
{
  auto bitmap = std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(width, height), 32);
  auto* words = static_cast<std::uint32_t*>(bitmap->GetBits());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      words[y * width + x] = pixel(x, y);
  return bitmap;
}

// The image of such pixels.
template <typename Pixel>
std::unique_ptr<Graphics::ISharedImage> MakePicture(int width, int height, Pixel pixel)
{
  const auto bitmap = MakePixels(width, height, pixel);
  return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(bitmap->CreateImage()));
}

// An opaque picture whose every pixel tells its place: red x, green y,
// blue the tag.
inline std::unique_ptr<Graphics::ISharedImage> PlacePicture(int width, int height, std::uint8_t tag)
{
  return MakePicture(width, height, [tag](int x, int y) {
    return 0xFF000000u | std::uint32_t(x & 255) << 16 | std::uint32_t(y & 255) << 8 | tag;
  });
}

// Writes such pixels as a PNG file.
template <typename Pixel>
bool WritePicture(const std::string& path, int width, int height, Pixel pixel)
{
  const auto bitmap = MakePixels(width, height, pixel);
  return Platform::Gfx::BitmapContextWritePNG(bitmap->GetNativeContext(), path.c_str());
}

// The word of a 32-bit bitmap at (x, y).
inline std::uint32_t WordAt(const Graphics::IBitmap& bitmap, int x, int y)
{
  return static_cast<const std::uint32_t*>(bitmap.GetBits())[y * bitmap.GetSize().width + x];
}

// "x,y wxh", for comparing rectangles.
inline std::string SizeText(const Core::C2DSize& size)
{
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// An opaque word that tells which picture (its tag, blue) and which frame
// of it (green) a pixel comes from.
constexpr std::uint32_t TagWord(int frame, int tag)
{
  return 0xFF000000u | std::uint32_t(frame) << 8 | std::uint32_t(tag);
}

inline std::string RectText(const Core::C2DRectangle& r)
{
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// A cleared 32-bit target and a surface over it.
struct CTarget
{
  CTarget(int width, int height)
    : bitmap(Core::C2DSize(width, height), 32)
    , surface(bitmap.CreateDrawSurface(false))
  {
  }
  std::uint32_t At(int x, int y) const { return WordAt(bitmap, x, y); }

  Graphics::CDIBBitmap bitmap;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

} // namespace Tessel::Testing
