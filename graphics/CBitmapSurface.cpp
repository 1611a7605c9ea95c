#include "graphics/CBitmapSurface.h"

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
  return Core::C2DPoint(SaturatingInt(ctm.tx + 0.5),
                        SaturatingInt(static_cast<double>(height) - SaturatingInt(ctm.ty + 0.5)));
}

Platform::Gfx::ContextRef CBitmapSurface::Detach()
{
  m_adapter.Detach();
  return CDrawSurface::Detach();
}

} // namespace Tessel::Graphics
