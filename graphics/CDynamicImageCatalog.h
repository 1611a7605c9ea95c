#pragma once

#include "graphics/CImageCatalog.h"

namespace Tessel::Graphics {

// An image catalog whose count its owner changes after construction.
//
// Threads: the GUI thread.
class CDynamicImageCatalog : public CImageCatalog
{
public:
  explicit CDynamicImageCatalog(int count) : CImageCatalog(count) {}

  // Deletes the elements at count and above; new entries are empty. A
  // negative count counts as 0.
  using CImageCatalog::SetImageCount;
};

} // namespace Tessel::Graphics
