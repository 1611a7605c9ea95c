#pragma once

// Film strips for the tests of pictures decoded in parts: a strip of noise
// written as a PNG file, and one frame of a picture drawn as a film strip's
// drawer draws it.

#include <cstdint>
#include <vector>

#include <png.h>

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "tests/platform/gfx/GfxTestSupport.h"
#include "tests/platform/gfx/ImageFiles.h"

namespace Tessel::Platform::Gfx::Testing {

// A frame of a tall strip, drawn as a film strip's drawer draws it: the
// whole image, clipped to the frame's band.
inline std::vector<uint32_t> FrameWords(ImageRef image, int frame, int frameHeight)
{
  const int width = static_cast<int>(ImageGetWidth(image));
  const int height = static_cast<int>(ImageGetHeight(image));
  CBitmap target(32, width, frameHeight);
  ContextClipToRect(target.Context(), RectMake(0, 0, width, frameHeight));
  ContextDrawImage(target.Context(), RectMake(0, (frame + 1) * frameHeight - height, width, height), image);
  std::vector<uint32_t> words;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < width; ++x)
      words.push_back(target.Value(x, y));
  return words;
}

// A strip of frames of 16 x 16 pixels with noise in it (so deflate cannot
// shrink it, and a cut in the file is a cut among the rows).
inline PNGLayout NoisyStrip(bool interlaced, int frames)
{
  const int height = 16 * frames;
  PNGLayout strip{16, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlaced, Bytes(static_cast<size_t>(16 * height * 4)),
                  {}, {}};
  uint32_t state = 12345;
  for (unsigned char& byte : strip.rows)
  {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<unsigned char>(state >> 24);
  }
  return strip;
}

} // namespace Tessel::Platform::Gfx::Testing
