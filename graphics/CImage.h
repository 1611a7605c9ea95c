#pragma once

#include "graphics/CSharedNativeHandle.h"
#include "graphics/IImage.h"

namespace Tessel::Graphics {

// An image over a holder of a native image (possibly none); its share of
// the holder goes with it.
//
// Threads: one thread at a time; the share count is a plain integer.
class CImage : public virtual IImage
{
public:
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  Platform::Gfx::ImageRef GetNativeImage() override;
  Platform::Gfx::ImageRef GetNativeImage() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;
  ~CImage() override;

protected:
  // Holds one share of holder, which the caller has already counted.
  explicit CImage(CSharedNativeHandle* holder) : m_holder(holder) {}

  CSharedNativeHandle* GetHolder() const { return m_holder; }

private:
  CSharedNativeHandle* m_holder;
};

} // namespace Tessel::Graphics
