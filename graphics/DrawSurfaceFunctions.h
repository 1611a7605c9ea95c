#pragma once

#include "foundation/Core/C2DSize.h"
#include "graphics/CTextFormat.h"
#include "graphics/IAdaptedDrawSurface.h"
#include "platform/gfx/Context.h"

namespace Tessel::Graphics {

class IFont;

// The surface for a context: null for null. The surface takes over the
// caller's reference, so a caller that keeps the context (a window's) must
// Detach before deleting the surface. The caller owns the surface.
IAdaptedDrawSurface* CreateDrawSurface(Platform::Gfx::ContextRef context);

} // namespace Tessel::Graphics
