#pragma once

#include "graphics/CImage.h"
#include "graphics/ISharedImage.h"

namespace Tessel::Graphics {

// An image shared by count: every CSharedImage on a holder is an independent
// object, and the native image lives as long as one of them; the holder's
// count is the number of them alive.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
  // Adopts image (which may be null: an image of size (0, 0)).
  explicit CSharedImage(Platform::Gfx::ImageRef image);
  // Another share of holder.
  explicit CSharedImage(CSharedNativeHandle* holder);

  ISharedImage* Share() override;
  ISharedImage* Share() const override;
  int GetShareCount() const override;
};

} // namespace Tessel::Graphics
