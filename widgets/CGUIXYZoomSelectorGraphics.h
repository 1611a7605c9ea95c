#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/TArgCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/C2DRectangleGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The zoom selector's drawer: over the whole pad, which it lets show
// through and which it makes hit everywhere, it outlines the selection
// rectangle being dragged, nothing while the selection is empty.
//
// Threads: the GUI thread.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
  // An empty selection at (0, 0), outlined in white.
  CGUIXYZoomSelectorGraphics();
  ~CGUIXYZoomSelectorGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return true; }

  // The selection, in the pad's pixels; a negative extent counts as 0. Only
  // a change of corner or size repaints: the old outline's area, then the
  // new one's.
  void SetRectangle(const Core::C2DRectangle& rectangle);
  Core::C2DRectangle GetRectangle() const { return Core::C2DRectangle(m_origin, m_outline.GetSize()); }
  void SetColor(const Graphics::CRGBColor& color) { m_outline.SetColor(color); }

private:
  void OnOutlineRedraw(const Core::C2DRectangle& area);

  Graphics::C2DRectangleGraphics m_outline;
  Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_relayCommand{
    this, &CGUIXYZoomSelectorGraphics::OnOutlineRedraw};
  Core::C2DPoint m_origin;
};

} // namespace Tessel::DataModel::GUIWidgets
