#pragma once

#include "graphics/CBitmap.h"

namespace Tessel::Graphics {

// A bitmap view of a context that somebody else owns (a draw surface's):
// it takes no reference and never frees or releases what it borrows, also
// when it is destroyed or given another context without a Detach first.
class CBitmapAdapter : public CBitmap
{
public:
  explicit CBitmapAdapter(Platform::Gfx::ContextRef context);
  ~CBitmapAdapter() override;

  void SetNativeContext(Platform::Gfx::ContextRef context) override;
  // Takes the context out and hands it back; nothing is released.
  virtual Platform::Gfx::ContextRef Detach();
};

} // namespace Tessel::Graphics
