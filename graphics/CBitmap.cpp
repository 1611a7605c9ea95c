/*
 * Manages a pixel buffer and its drawing context through a counted holder that several bitmaps may
 * share. Size, depth, bits, surfaces, images and pixel iterators are derived from the holder's
 * current context on each call, so nothing else needs updating when the context is replaced.
 * Replacing it gives up the old share first, and the pixels are freed only with the last share.
 */
#include "graphics/CBitmap.h"

#include <cstring>

#include "graphics/CDIB16BGRIterator.h"
#include "graphics/CDIB24BGRIterator.h"
#include "graphics/CDIB32BGRIterator.h"
#include "graphics/CDIB8MonoIterator.h"
#include "graphics/CSharedImage.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/NativeGraphics.h"
#include "graphics/PixelIterator.h"
#include "graphics/TDIBPixelAccess.h"

namespace Tessel::Graphics {

using Platform::Gfx::ContextRef;

namespace {

template <typename It>
IRGBPixelAccess* PixelAccess(ContextRef context)
{
  return new TDIBPixelAccess<It>(MakePixelIterator<It>(context));
}

} // namespace

CBitmap::CBitmap(ContextRef context)
  : m_holder(new CSharedNativeHandle(context))
{
}

CBitmap::CBitmap(CSharedNativeHandle* holder)
  : m_holder(holder)
{
  // Counted here because the destructor gives up one share per bitmap.
  m_holder->Share();
}

CBitmap::~CBitmap()
{
  ReleaseHolder();
}

void CBitmap::ReleaseHolder()
{
  if (m_holder->GetShareCount() > 1)
  {
    m_holder->Release();
    return;
  }
  // The last share: the context goes first, then the buffer it drew into.
  ContextRef context = GetNativeContext();
  // The holder gives the context up before its last Release, which leaves the disposal to
  // FreeBitmapContext alone.
  m_holder->Detach();
  m_holder->Release();
  FreeBitmapContext(context);
}

void CBitmap::SetNativeContext(ContextRef context)
{
  ReleaseHolder();
  // Bitmaps still sharing the old holder keep the old context; only this one moves to the new
  // holder.
  m_holder = new CSharedNativeHandle(context);
}

void CBitmap::Resize(const Core::C2DSize& size)
{
  if (size == GetSize() && GetNativeContext())
    return;
  // The new context is created before SetNativeContext lets the old one go, so GetBitsPerPixel
  // still reads the old depth.
  if (size.width > 0 && size.height > 0)
    SetNativeContext(CreateFlippedBitmapContext(size, GetBitsPerPixel()));
  else
    SetNativeContext(nullptr);
}

ContextRef CBitmap::GetNativeContext() const
{
  return m_holder->Get<ContextRef>();
}

Core::C2DSize CBitmap::GetSize() const
{
  return GetBitmapContextSize(GetNativeContext());
}

int CBitmap::GetBitsPerPixel() const
{
  return GetBitmapContextBitsPerPixel(GetNativeContext());
}

const void* CBitmap::GetBits() const
{
  return GetBitmapContextData(GetNativeContext());
}

void* CBitmap::GetBits()
{
  return GetBitmapContextData(GetNativeContext());
}

IDrawSurface* CBitmap::CreateDrawSurface(bool flag)
{
  // The cast selects the const overload; without it this method would call itself forever.
  return static_cast<const CBitmap*>(this)->CreateDrawSurface(flag);
}

IDrawSurface* CBitmap::CreateDrawSurface(bool /*flag*/) const
{
  ContextRef context = GetNativeContext();
  if (!context)
    return nullptr;
  // The surface is handed a reference of its own, which is given back below when no surface could
  // be made.
  IAdaptedDrawSurface* surface = CreateBitmapDrawSurface(Platform::Gfx::ContextRetain(context));
  if (!surface)
    Platform::Gfx::ContextRelease(context);
  return surface;
}

void CBitmap::Clear()
{
  ContextRef context = GetNativeContext();
  void* bits = GetBitmapContextData(context);
  switch (GetBitmapContextBitsPerPixel(context))
  {
  case 8:
  case 16:
  case 24:
  case 32:
    // Clears whole rows, padding included: 10 rows of 64 bytes zero 640 bytes, whatever the width
    // in pixels.
    std::memset(bits, 0,
                static_cast<size_t>(GetBitmapContextSize(context).height) *
                  Platform::Gfx::BitmapContextGetBytesPerRow(context));
    break;
  default: break;
  }
}

IImage* CBitmap::CreateImage() const
{
  ContextRef context = GetNativeContext();
  if (!context)
    return nullptr;
  return new CSharedImage(Platform::Gfx::BitmapContextCreateImage(context));
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
  return static_cast<const CBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
  ContextRef context = GetNativeContext();
  if (!GetBitmapContextData(context))
    return nullptr;
  switch (GetBitmapContextBitsPerPixel(context))
  {
  case 8: return PixelAccess<CDIB8MonoIterator>(context);
  case 16: return PixelAccess<CDIB16BGRIterator>(context);
  case 24: return PixelAccess<CDIB24BGRIterator>(context);
  case 32: return PixelAccess<CDIB32BGRIterator>(context);
  default: return nullptr;
  }
}

} // namespace Tessel::Graphics
