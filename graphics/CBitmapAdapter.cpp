/*
 * Wraps a borrowed context as a bitmap, taking it out again before the base class lets its holder
 * go.
 */
#include "graphics/CBitmapAdapter.h"

namespace Tessel::Graphics {

CBitmapAdapter::CBitmapAdapter(Platform::Gfx::ContextRef context)
  : CBitmap(context)
{
}

CBitmapAdapter::~CBitmapAdapter()
{
  // Runs before the base destructor, which would otherwise free the borrowed buffer with the last
  // share.
  Detach();
}

void CBitmapAdapter::SetNativeContext(Platform::Gfx::ContextRef context)
{
  Detach();
  CBitmap::SetNativeContext(context);
}

Platform::Gfx::ContextRef CBitmapAdapter::Detach()
{
  Platform::Gfx::ContextRef context = GetNativeContext();
  GetHolder()->Detach();
  return context;
}

} // namespace Tessel::Graphics
