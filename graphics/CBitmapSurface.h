#pragma once

#include "graphics/CBitmapAdapter.h"
#include "graphics/CDrawSurface.h"

namespace Tessel::Graphics {

// A surface over a bitmap context that shows its pixels as a bitmap (an
// adapter borrowing the context) and answers its origin in device pixels
// from the top-left corner.
//
// Threads: the thread that paints.
class CBitmapSurface : public CDrawSurface
{
public:
  // Takes over the caller's reference to context.
  explicit CBitmapSurface(Platform::Gfx::ContextRef context);

  // User point (x, y) is device pixel (x + origin.x, y + origin.y).
  Core::C2DPoint GetOrigin() override;
  IBitmap* GetBitmap() override { return &m_adapter; }
  const IBitmap* GetBitmap() const override { return &m_adapter; }
  ~CBitmapSurface() override;
  // The bitmap view lets the context go with it.
  Platform::Gfx::ContextRef Detach() override;

private:
  CBitmapAdapter m_adapter;
};

} // namespace Tessel::Graphics
