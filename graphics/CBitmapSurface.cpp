#include "graphics/CBitmapSurface.h"

#include <cmath>

#include "graphics/NativeGraphics.h"
#include "graphics/SaturatingInt.h"

namespace Tessel::Graphics {

CBitmapSurface::CBitmapSurface(Platform::Gfx::ContextRef context)
  : CDrawSurface(context)
  , m_adapter(context)
{
}

CBitmapSurface::~CBitmapSurface()
{
  m_adapter.Detach();
}

Core::C2DPoint CBitmapSurface::GetOrigin()
{
  Platform::Gfx::ContextRef context = GetNativeContext();
  if (!context)
    return Core::C2DPoint();
  const Platform::Gfx::AffineTransform ctm = Platform::Gfx::ContextGetCTM(context);
  const int height = GetBitmapContextSize(context).height;
  // Rounded down from the half, not truncated: left of or below the bitmap
  // a translation lands on the same pixel as one inside it would.
  return Core::C2DPoint(SaturatingInt(std::floor(ctm.tx + 0.5)),
                        SaturatingInt(static_cast<double>(height) - SaturatingInt(std::floor(ctm.ty + 0.5))));
}

Platform::Gfx::ContextRef CBitmapSurface::Detach()
{
  m_adapter.Detach();
  return CDrawSurface::Detach();
}

} // namespace Tessel::Graphics
