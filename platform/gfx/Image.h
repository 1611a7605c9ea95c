#pragma once

#include <cstddef>

#include "platform/gfx/Geometry.h"

namespace Tessel::Platform::Gfx {

// An immutable picture: premultiplied 32-bit pixels, plus the depth it
// reports (that of the context or file it came from). Reference-counted.
//
// Threads: an image never changes, so any thread may draw or query it;
// retain and release may come from any thread.
struct Image;
using ImageRef = Image*;

// Retain answers its argument. Both ignore null.
ImageRef ImageRetain(ImageRef image);
void ImageRelease(ImageRef image);

// 0 for null (logged).
size_t ImageGetWidth(ImageRef image);
size_t ImageGetHeight(ImageRef image);
size_t ImageGetBitsPerPixel(ImageRef image);

// The part of the image inside rect, in pixels from its top-left corner. The
// rectangle is widened to whole pixels and cut to the image; null when
// nothing of it lies inside the image (logged) or for a null image.
ImageRef ImageCreateWithImageInRect(ImageRef image, const Rect& rect);

} // namespace Tessel::Platform::Gfx
