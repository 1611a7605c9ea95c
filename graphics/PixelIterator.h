#pragma once

#include "graphics/NativeGraphics.h"
#include "platform/gfx/Context.h"

namespace Tessel::Graphics {

// An iterator of type It over the pixels of a bitmap context, with the
// context's own row length; an empty one for a context without pixels.
template <typename It>
It MakePixelIterator(Platform::Gfx::ContextRef context)
{
  void* bits = GetBitmapContextData(context);
  if (!bits)
    return It();
  const Core::C2DSize size = GetBitmapContextSize(context);
  return It(bits, size.width, size.height, Platform::Gfx::BitmapContextGetBytesPerRow(context));
}

} // namespace Tessel::Graphics
