/*
 * Chooses the surface class for a native context and measures text. A bitmap context is sent on to
 * the depth switch, and any other context gets the plain surface. Measuring borrows the caller's
 * surface or makes a temporary one over a small bitmap.
 */
#include "graphics/DrawSurfaceFunctions.h"

#include <memory>

#include "graphics/CBitmapSurface.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/IFont.h"
#include "graphics/NativeGraphics.h"
#include "graphics/TDIBSurface.h"

namespace Tessel::Graphics {

IAdaptedDrawSurface* CreateDrawSurface(Platform::Gfx::ContextRef context)
{
  if (!context)
    return nullptr;
  if (GetBitmapContext(context))
    return CreateBitmapDrawSurface(context);
  return new CDrawSurface(context);
}

IAdaptedDrawSurface* CreateBitmapDrawSurface(Platform::Gfx::ContextRef context)
{
  if (!GetBitmapContext(context))
    return nullptr;
  switch (GetBitmapContextBitsPerPixel(context))
  {
  case 8: return new TDIBSurface<CDIB8MonoIterator>(context);
  case 16: return new TDIBSurface<CDIB16BGRIterator>(context);
  case 24: return new TDIBSurface<CDIB24BGRIterator>(context);
  case 32: return new TDIBSurface<CDIB32BGRIterator>(context);
  default: return new CBitmapSurface(context);
  }
}

Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width, const IFont* font,
                          IDrawSurface* surface)
{
  // Declared before the surface pointer, so that the surface is destroyed first, while its pixels
  // still exist.
  CDIBBitmap scratch(Core::C2DSize(2, 2), 32);
  std::unique_ptr<IDrawSurface> own;
  if (!surface)
  {
    own.reset(scratch.CreateDrawSurface(false));
    surface = own.get();
  }
  if (!surface)
    return Core::C2DSize();
  surface->SaveState();
  if (font)
    surface->SetFont(*font);
  const Core::C2DSize extent = surface->GetTextExtent(text, format, width);
  surface->RestoreState();
  return extent;
}

} // namespace Tessel::Graphics
