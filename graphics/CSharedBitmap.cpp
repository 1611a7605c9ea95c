/*
 * Makes a share by building a new bitmap object, owned by the caller, around this one's native
 * handle holder, which also supplies the share count.
 */
#include "graphics/CSharedBitmap.h"

namespace Tessel::Graphics {

CSharedBitmap::CSharedBitmap(Platform::Gfx::ContextRef context)
  : CBitmap(context)
{
}

CSharedBitmap::CSharedBitmap(CSharedNativeHandle* holder)
  : CBitmap(holder)
{
}

ISharedBitmap* CSharedBitmap::Share()
{
  return new CSharedBitmap(GetHolder());
}

ISharedBitmap* CSharedBitmap::Share() const
{
  return new CSharedBitmap(GetHolder());
}

int CSharedBitmap::GetShareCount() const
{
  return GetHolder()->GetShareCount();
}

} // namespace Tessel::Graphics
