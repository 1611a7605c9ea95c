#pragma once

#include "graphics/IDrawSurface.h"

namespace Tessel::Graphics {

// A surface over a context that its creator may want back.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
  ~IAdaptedDrawSurface() override = default;
  // Hands the context and its reference back; the surface draws nothing more
  // and can only be deleted.
  virtual Platform::Gfx::ContextRef Detach() = 0;
};

} // namespace Tessel::Graphics
