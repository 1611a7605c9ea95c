#pragma once

#include "datamodel/Controls/ISurfaceViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CHSVColorGradient.h"
#include "graphics/CRGBColor.h"

namespace Tessel::DataModel::GUIWidgets {

// A surface z = f(x, y) seen through a surface viewer, as a plot of coloured
// cells: each cell takes the gradient's colour at the viewer's z position of
// the surface (clamped to 0..1; not a number gives the low colour), x
// positions from 0 at the left, y positions from 0 at the bottom. The cells
// are computed into a small strip and stretched over the area. Each axis
// gets its visible positions count, rounded, or otherwise the area's side
// times the sample rate; with fewer than 2 cells on an axis the strip is
// stretched as it was.
//
// Counts are bounded so that no skin makes a draw allocate or loop without
// bound: the rate is at most kMaxSampleRate, an axis has at most
// ColorStrip::kMaxSide cells and the plot ColorStrip::kMaxCells (each limit
// logged once per drawer).
//
// Redraws its whole area when the viewer's view changes (surface, any axis)
// and when resized; the four setters store without redrawing, for the next
// draw. The extra-pixels event fires on a resize and on a zoom change of any
// axis. The viewer is not owned and must outlive the drawer. Threads: the
// GUI thread.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
  // Cells per pixel beyond which a skin's rate buys nothing visible.
  static constexpr float kMaxSampleRate = 64.0f;

  explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
  ~CGUISurfaceColorMapDrawer() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return false; }

  // The colours of z positions 0 and 1.
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);
  // Cells per pixel along both axes where an axis is continuous. A rate
  // that is not a number is ignored.
  void SetSampleRate(float rate);
  float GetSampleRate() const { return m_sampleRate; }
  // Stored only: the stretch is the surface's.
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }

  // How many pixels the full range of an axis, at its zoom, reaches beyond
  // the area: (zoom - 1) * width, (zoom - 1) * height.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsEvent; }

  // The colours of the last draw, its cells from the top-left corner: the
  // top row is the highest y position.
  const Graphics::CDIBBitmap& GetStrip() const { return m_strip; }

private:
  // The cells of one axis: its visible count, rounded, or the side times
  // the rate.
  int CountCells(const Controls::CParamViewerConfig& axis, int side) const;
  void ComputeColors(int columns, int rows);
  void OnExtraPixelsChanged() { m_extraPixelsEvent.Notify(); }
  void OnViewChanged() { RequestRedraw(); }

  Controls::ISurfaceViewer& m_viewer;
  Graphics::CRGBColor m_lowColor{0, 0, 0};
  Graphics::CRGBColor m_highColor{255, 255, 255};
  Core::CEventProvider m_extraPixelsEvent;
  float m_sampleRate = 1.0f;
  bool m_antiAlias = false;
  bool m_rateLimitLogged = false;
  bool m_boundLogged = false;
  Graphics::CDIBBitmap m_strip{Core::C2DSize(0, 0), 32};
  Core::TCommand<CGUISurfaceColorMapDrawer> m_extraPixelsCommand{this,
                                                                  &CGUISurfaceColorMapDrawer::OnExtraPixelsChanged};
  Core::TCommand<CGUISurfaceColorMapDrawer> m_redrawCommand{this, &CGUISurfaceColorMapDrawer::OnViewChanged};
  Graphics::CHSVColorGradient m_gradient;
};

} // namespace Tessel::DataModel::GUIWidgets
