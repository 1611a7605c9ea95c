#pragma once

#include "graphics/CSharedNativeHandle.h"
#include "graphics/IBitmap.h"

namespace Tessel::Graphics {

// A bitmap over a context held in a shared holder. The bitmap and the
// copies that share its holder own the context's pixel buffer: the last
// share to go frees the buffer and releases the context, so contexts put
// into a bitmap must come from CreateBitmapContext or
// CreateFlippedBitmapContext.
//
// Threads: one thread at a time; the share count is a plain integer.
class CBitmap : public virtual IBitmap
{
public:
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  Platform::Gfx::ContextRef GetNativeContext() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;
  const void* GetBits() const override;
  void* GetBits() override;
  IDrawSurface* CreateDrawSurface(bool flag) override;
  IDrawSurface* CreateDrawSurface(bool flag) const override;
  void Clear() override;
  IImage* CreateImage() const override;
  IRGBPixelAccess* CreatePixelAccess() override;
  IRGBPixelAccess* CreatePixelAccess() const override;
  ~CBitmap() override;
  // Lets this bitmap's share go, then holds context (which may be null) in
  // a holder of its own, taking over the caller's reference.
  virtual void SetNativeContext(Platform::Gfx::ContextRef context);

  // A new zeroed context of the size and depth, or none for an empty size.
  // The current size keeps the bitmap and its pixels.
  void Resize(const Core::C2DSize& size);

protected:
  // Takes over the caller's reference to context (which may be null).
  explicit CBitmap(Platform::Gfx::ContextRef context);
  // Another share of holder.
  explicit CBitmap(CSharedNativeHandle* holder);

  CSharedNativeHandle* GetHolder() const { return m_holder; }
  // Lets this bitmap's share go: the last one frees the pixels.
  void ReleaseHolder();

private:
  CSharedNativeHandle* m_holder;
};

} // namespace Tessel::Graphics
