#pragma once

#include "foundation/Core/C2DSize.h"
#include "graphics/CTextFormat.h"
#include "graphics/IAdaptedDrawSurface.h"
#include "platform/gfx/Context.h"

namespace Tessel::Graphics {

class IFont;

// The surface for a context: a bitmap surface for a bitmap context, a plain
// one for any other, null for null. The surface takes over the caller's
// reference, so a caller that keeps the context (a window's) must Detach
// before deleting the surface. The caller owns the surface.
IAdaptedDrawSurface* CreateDrawSurface(Platform::Gfx::ContextRef context);

// The surface for a bitmap context, by its depth: software lines and
// points for 8, 16, 24 and 32 bits, a plain bitmap surface for any other;
// null for null or a context without pixels. It takes over the caller's
// reference.
IAdaptedDrawSurface* CreateBitmapDrawSurface(Platform::Gfx::ContextRef context);

// The extent of text laid out in the format, in the font when one is given,
// on surface or, for null, on a scratch 2 x 2 bitmap. The measuring runs
// between SaveState and RestoreState, but the font is no part of the saved
// state: a given font stays set on a given surface.
Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width, const IFont* font,
                          IDrawSurface* surface);

} // namespace Tessel::Graphics
