#include "graphics/DrawSurfaceFunctions.h"

#include "graphics/CDrawSurface.h"

namespace Tessel::Graphics {

IAdaptedDrawSurface* CreateDrawSurface(Platform::Gfx::ContextRef context)
{
  if (!context)
    return nullptr;
  return new CDrawSurface(context);
}

} // namespace Tessel::Graphics
