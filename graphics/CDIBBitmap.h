#pragma once

#include "graphics/CSharedBitmap.h"

namespace Tessel::Graphics {

// A bitmap of zeroed pixels of its own, y-down with upright text. A request
// for 24 bits gets a 32-bit context; an empty size or an unknown depth gives
// a bitmap without a context, which reports the requested depth.
class CDIBBitmap : public CSharedBitmap
{
public:
  CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel);

  int GetBitsPerPixel() const override;

private:
  int m_requestedBitsPerPixel;
};

} // namespace Tessel::Graphics
