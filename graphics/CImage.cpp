/*
 * Answers native image, size and depth queries from a shared holder, so images over one holder
 * report the same values.
 */
#include "graphics/CImage.h"

#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

Platform::Gfx::ImageRef CImage::GetNativeImage()
{
  return m_holder->Get<Platform::Gfx::ImageRef>();
}

Platform::Gfx::ImageRef CImage::GetNativeImage() const
{
  return m_holder->Get<Platform::Gfx::ImageRef>();
}

Core::C2DSize CImage::GetSize() const
{
  return GetImageSize(GetNativeImage());
}

int CImage::GetBitsPerPixel() const
{
  return GetImageBitsPerPixel(GetNativeImage());
}

CImage::~CImage()
{
  // Gives back this object's share only; the holder may have others.
  m_holder->Release();
}

} // namespace Tessel::Graphics
