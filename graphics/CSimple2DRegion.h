#pragma once

#include "graphics/ISimple2DRegion.h"
#include "platform/gfx/Shape.h"

namespace Tessel::Graphics {

// A region over a shape of the drawing layer. Without a shape (which only a
// failed shape creation leaves) it is empty with zero bounds and its changes
// do nothing.
//
// Threads: the thread that paints.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
  // A shape of its own holding the rectangle.
  explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);
  CSimple2DRegion(const CSimple2DRegion&) = delete;
  CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;
  ~CSimple2DRegion() override;

  Core::C2DRectangle GetBounds() const override;
  bool IsEmpty() const override;
  ISimple2DRegion* Clone() const override;
  void IntersectWith(const Core::C2DRectangle& rectangle) override;
  void Offset(const Core::C2DPoint& offset) override;
  Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;
  void UnionWith(const Core::C2DRectangle& rectangle) override;

private:
  // Adopts shape, releasing it at the end when owned.
  CSimple2DRegion(Platform::Gfx::ShapeRef shape, bool owned);

  Platform::Gfx::ShapeRef m_shape;
  bool m_owned;
};

} // namespace Tessel::Graphics
