#pragma once

#include <cstddef>

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"

namespace Tessel::Platform::Gfx {

// Image files: PNG (grey, palette, RGB, with alpha or a transparency chunk,
// 1 to 16 bits, interlaced or not) and JPEG (grey, RGB, or CMYK and YCCK
// turned into RGB), told apart by their signature. Images from files report
// 32 bits per pixel when the source has alpha and 24 when it is opaque;
// their pixels are premultiplied 32-bit words like every image's (16-bit
// samples are rounded to 8 bits).
//
// CMYK samples are taken as Adobe's applications write them, inverted (255
// is no ink), as other readers take them, and turned into RGB without colour
// management: red = (255 - cyan) * (255 - black) / 255, and so on.
//
// Files whose width or height exceeds kMaxImageFileSide, or whose pixel count
// exceeds kMaxImageFilePixels, are refused before any pixels are allocated.
// A side may reach what contexts and images can hold (a film strip of 200
// frames of 100 pixels, say); the pixel count keeps hostile headers cheap.
constexpr size_t kMaxImageFileSide = kMaxContextSide;
constexpr size_t kMaxImageFilePixels = size_t{1} << 24;

// The image in the file at the UTF-8 POSIX path. Null, with a logged message,
// for a null or empty path, a missing file, a directory, an empty, truncated
// or damaged file, another kind of file or dimensions beyond the limits.
ImageRef ImageCreateWithFile(const char* path);
// The same, but the pixels of a PNG file are decoded only when the image is
// drawn or copied: its header is read and checked now. A non-interlaced file
// is decoded from the top down to the lowest row drawn so far (a frame of a
// strip needs no frame below it), the rest when a draw reaches it. Pixels
// that can no longer be decoded then (the file damaged or changed since)
// are transparent, the whole picture from then on, logged.
ImageRef ImageCreateWithFileDeferred(const char* path);

// Writes the image as PNG: RGBA for a 32-bit image, RGB otherwise, 8 bits a
// sample. False, logged, when the file cannot be written (any partial file
// is removed) or for null arguments.
bool ImageWritePNG(ImageRef image, const char* path);
// The same for a snapshot of a bitmap context.
bool BitmapContextWritePNG(ContextRef context, const char* path);
// A film strip of frames frameRows high, as 8-bit RGBA written so that a
// deferred image reads a frame without inflating the frames above it (see
// PNGFrameReader); every reader sees an ordinary PNG file. False, logged,
// as ImageWritePNG, and when the rows do not divide into frames.
bool ImageWritePNGStrip(ImageRef image, const char* path, int frameRows);
bool BitmapContextWritePNGStrip(ContextRef context, const char* path, int frameRows);

} // namespace Tessel::Platform::Gfx
