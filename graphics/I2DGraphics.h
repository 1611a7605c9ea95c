#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/TIArgEventProvider.h"
#include "graphics/I2DDrawer.h"
#include "graphics/I2DSize.h"

namespace Tessel::Graphics {

// A drawer with a size that asks for repaints of parts of its area.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
  using RedrawEvent = Core::TIArgEventProvider<const Core::C2DRectangle&>;

  ~I2DGraphics() override = default;
  // Fires with the rectangle, in the drawer's coordinates, to repaint.
  virtual RedrawEvent& GetRedrawEvent() = 0;
  // Whether the drawer leaves pixels of its area unpainted, so that what lies
  // behind must be painted first.
  virtual bool IsTransparent() = 0;
};

} // namespace Tessel::Graphics
