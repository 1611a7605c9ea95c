#pragma once

#include "foundation/Core/C2DSize.h"
#include "graphics/CSharedNativeHandle.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace Tessel::Graphics {

class IFontDescription;

// The free functions through which the graphics classes reach the drawing
// layer: the only place where pixel formats are chosen and image files are
// opened. Each answers null, 0 or (0, 0) for a null argument.
//
// Threads: any thread, one object at a time.

void ReleaseIfNotNull(Platform::Gfx::ContextRef context);
void ReleaseIfNotNull(Platform::Gfx::ImageRef image);
void ReleaseIfNotNull(Platform::Gfx::FontRef font);
void ReleaseIfNotNull(const NativeRef& native);

// The context itself when it is a bitmap context with pixels, else null.
Platform::Gfx::ContextRef GetBitmapContext(Platform::Gfx::ContextRef context);
void* GetBitmapContextData(Platform::Gfx::ContextRef context);
int GetBitmapContextBitsPerPixel(Platform::Gfx::ContextRef context);
Core::C2DSize GetBitmapContextSize(Platform::Gfx::ContextRef context);
Core::C2DSize GetImageSize(Platform::Gfx::ImageRef image);
int GetImageBitsPerPixel(Platform::Gfx::ImageRef image);

// A bitmap context over a zeroed buffer of its own:
//   requested bits  format                         row length in bytes
//   1 or 8          8-bit grey                     (width + 3) & ~3
//   16              16-bit x1r5g5b5 (0x1006)       (width + (width & 1)) * 2
//   24 or 32        32-bit premultiplied (0x2002)  width * 4
// Null for a width or height of 0 or less or another depth; null, logged, for
// a size whose buffer cannot be had (its length overflows, or it exceeds the
// layer's largest context, or memory runs out). The buffer is allocated with
// new unsigned char[] and freed with delete[]: by the bitmap that receives
// the context, or by FreeBitmapContext.
Platform::Gfx::ContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel);

// CreateBitmapContext, then user space is y-down with the origin at the
// top-left (translate by the height, scale y by -1) and the text matrix
// (1, 0, 0, -1) keeps glyphs upright.
Platform::Gfx::ContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel);

// Releases a context made by CreateBitmapContext and frees its buffer.
void FreeBitmapContext(Platform::Gfx::ContextRef context);

// The native font of a description: the face name at height * 0.75 units,
// then, when the description is italic, underlined or of weight 700, the copy
// with the bold (weight 700 only) and italic traits when the family has it.
// Null when the face name is not UTF-8. The caller owns the font.
Platform::Gfx::FontRef CreateNativeFont(const IFontDescription& description);

// Fills the description from the font through its setters: underline, the
// reserved style, quality 2, escapement 0, width 0, face name "", then the
// family name when it is ASCII, the height truncate(size * 1.3333334), the
// italic trait and the weight (700 bold, else 400).
void FillFontDescription(Platform::Gfx::FontRef font, IFontDescription& description);

// The image in the file at the UTF-8 path; an opaque (24-bit) image comes
// back as a 32-bit one. Null for a null or empty path, a directory or a file
// whose header does not decode. The caller owns the image. A PNG picture
// with alpha is decoded when first drawn (see ImageCreateWithFileDeferred).
// Pictures are kept by file for the whole process: the same file, unchanged
// since, gives the same image again without being read.
Platform::Gfx::ImageRef LoadImageFile(const char* path);

} // namespace Tessel::Graphics
