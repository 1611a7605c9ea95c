#pragma once

#include "foundation/Core/C2DPoint.h"
#include "graphics/IBitmap.h"
#include "graphics/IImage.h"
#include "graphics/ISharedImage.h"

namespace Tessel::Graphics {

// The image operations of the resources cache. The flag goes on to
// CreateDrawSurface, where it has no effect; callers pass 0.

// Draws the whole image, unscaled, at the destination of a surface over the
// bitmap; nothing when the bitmap has no pixels.
void RenderImageToBitmap(const IImage& image, IBitmap& bitmap, bool flag, const Core::C2DPoint& destination);

// A new 32-bit bitmap of the image's size whose pixels are the image's
// scaled by the mask's brightness l = (red + blue + 2 green) >> 2 (alpha l,
// each colour c * l / 255). For bitmaps that are not both 32-bit with pixels
// and of one size, a bitmap without pixels (logged). Owned by the caller.
IBitmap* CreateMaskedBitmap(const IBitmap& image, const IBitmap& mask);

// The image with the mask's brightness as its alpha, as CreateMaskedBitmap
// makes it from both drawn into 32-bit bitmaps of the image's size (a
// smaller mask leaves the rest transparent). Null for an image without
// pixels. Owned by the caller.
ISharedImage* CombineImageWithMask(const IImage& image, const IImage& mask, bool flag);

} // namespace Tessel::Graphics
