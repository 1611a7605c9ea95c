#pragma once

#include "graphics/C2DGraphicsBase.h"

namespace Tessel::Graphics {

// The drawer of a widget that shows nothing (pads, invisible buttons): it
// never draws, and takes the points of its own area when hit-testable, so
// that the widget receives input over all of it.
//
// Threads: the GUI thread.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
  // Opaque and not hit-testable until told; every owner switches both on.
  C2DEmptyGraphics() = default;

  void Draw(IDrawSurface&, const ISimple2DRegion*) override {}
  // Exactly the points (x, y) with 0 <= x < width and 0 <= y < height.
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return m_transparent; }

  void SetTransparent(bool transparent) { m_transparent = transparent; }
  void SetHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }
  bool IsHitTestable() const { return m_hitTestable; }

private:
  bool m_transparent = false;
  bool m_hitTestable = false;
};

} // namespace Tessel::Graphics
