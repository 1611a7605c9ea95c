#pragma once

#include "graphics/CBitmap.h"
#include "graphics/ISharedBitmap.h"

namespace Tessel::Graphics {

// A bitmap whose copies share its pixels.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
  // Takes over the caller's reference to context (which may be null).
  explicit CSharedBitmap(Platform::Gfx::ContextRef context);
  ~CSharedBitmap() override = default;

  ISharedBitmap* Share() override;
  ISharedBitmap* Share() const override;
  int GetShareCount() const override;

protected:
  explicit CSharedBitmap(CSharedNativeHandle* holder);
};

} // namespace Tessel::Graphics
