/*
 * Makes images that share one native image: the first creates a holder, and each further one joins
 * that holder and raises its count.
 */
#include "graphics/CSharedImage.h"

namespace Tessel::Graphics {

namespace {

// Raises the count inside the initializer, before the base class receives the holder.
CSharedNativeHandle* Shared(CSharedNativeHandle* holder)
{
  holder->Share();
  return holder;
}

} // namespace

CSharedImage::CSharedImage(Platform::Gfx::ImageRef image)
  : CImage(new CSharedNativeHandle(image))
{
}

CSharedImage::CSharedImage(CSharedNativeHandle* holder)
  : CImage(Shared(holder))
{
}

ISharedImage* CSharedImage::Share()
{
  return new CSharedImage(GetHolder());
}

ISharedImage* CSharedImage::Share() const
{
  return new CSharedImage(GetHolder());
}

int CSharedImage::GetShareCount() const
{
  return GetHolder()->GetShareCount();
}

} // namespace Tessel::Graphics
