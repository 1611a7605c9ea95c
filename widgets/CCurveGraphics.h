#pragma once

#include "datamodel/Controls/ICurveViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"

namespace Tessel::DataModel::GUIWidgets {

// Draws the curve of a curve viewer: samples it along the x axis (the width,
// or the height when the viewer is vertical) and draws the samples as one
// polyline or as one bar per sample from the y axis's default value, with
// integer or antialiased float coordinates. It never evaluates the curve
// itself: the viewer maps each x position to the curve's y position, which
// is not clamped, so a curve beyond its axis draws outside the area (where
// the surface cuts it). Nothing is cached: every Draw samples again.
//
// Every setter compares first and asks for a redraw of the whole area only
// on a change; the viewer's view-changed event (curve, axis mappings,
// orientation) redraws too. The extra-pixels event fires on a zoom change of
// either axis and on every resize.
//
// The viewer is not owned and must outlive the drawer. Threads: the GUI
// thread.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EGraphStyle
  {
    kLineGraph = 0,
    kBarGraph = 1,
  };

  // Samples per pixel beyond which a skin's rate buys nothing visible and
  // would only cost time and memory; larger rates are stored as this.
  static constexpr float kMaxSampleRate = 64.0f;
  // Samples of one draw whatever the size or positions count: 64 per pixel
  // over 16384 pixels, wider than any screen.
  static constexpr int kMaxSamples = 1 << 20;

  explicit CCurveGraphics(Controls::ICurveViewer& viewer);
  ~CCurveGraphics() override;

  // Draws the whole curve whatever the update region; saves the surface's
  // state first and restores it after, so that its colour and pen style do
  // not reach the drawers after it.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  // Whether the point lies on the curve's row (rows e - 2 to e + 1) or, for
  // a bar graph, on the bar between the base row and the curve's row. The
  // point's column is always taken as the x position, also when the viewer
  // is vertical.
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return true; }

  void SetColor(const Graphics::CRGBColor& color);
  // Passed to the surface unchanged.
  void SetPenStyle(int style);
  // kBarGraph draws bars; any other value a line.
  void SetGraphStyle(int style);
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }
  // Samples per pixel along a continuous x axis; 0 or below draws nothing
  // there. A rate that is not a number is ignored; one above kMaxSampleRate
  // is stored as that (logged once per drawer).
  void SetSampleRate(float rate);
  float GetSampleRate() const { return m_sampleRate; }

  // How many pixels the full range of an axis, at its zoom, reaches beyond
  // the area: (zoom - 1) * width, (zoom - 1) * height.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsEvent; }

private:
  struct SSampling;

  bool GetSampling(SSampling& sampling) const;
  // The viewer's y position of the curve at an x position, unclamped.
  float CurveAt(float position) const { return m_viewer.CurvePositionAt(position, false); }
  void DrawFloatLine(Graphics::IDrawSurface& surface, const SSampling& s) const;
  void DrawIntegerLine(Graphics::IDrawSurface& surface, const SSampling& s) const;
  void DrawFloatBars(Graphics::IDrawSurface& surface, const SSampling& s) const;
  void DrawIntegerBars(Graphics::IDrawSurface& surface, const SSampling& s) const;
  void OnExtraPixelsChanged() { m_extraPixelsEvent.Notify(); }
  void OnViewChanged() { RequestRedraw(); }

  Controls::ICurveViewer& m_viewer;
  Graphics::CRGBColor m_color{0, 0, 0};
  int m_penStyle = 0;
  int m_graphStyle = kLineGraph;
  Core::CEventProvider m_extraPixelsEvent;
  float m_sampleRate = 1.0f;
  bool m_antiAlias = false;
  bool m_rateLimitLogged = false;
  Core::TCommand<CCurveGraphics> m_extraPixelsCommand{this, &CCurveGraphics::OnExtraPixelsChanged};
  Core::TCommand<CCurveGraphics> m_redrawCommand{this, &CCurveGraphics::OnViewChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
