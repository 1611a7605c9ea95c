/*
 * Builds the bitmap on a newly created flipped context and keeps the requested depth as the answer
 * for when there is none.
 */
#include "graphics/CDIBBitmap.h"

#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel)
  : CSharedBitmap(CreateFlippedBitmapContext(size, bitsPerPixel))
  , m_requestedBitsPerPixel(bitsPerPixel)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
  return GetNativeContext() ? CSharedBitmap::GetBitsPerPixel() : m_requestedBitsPerPixel;
}

} // namespace Tessel::Graphics
