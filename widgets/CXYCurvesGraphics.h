#pragma once

#include "datamodel/Controls/ICurveViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"

namespace Tessel::DataModel::GUIWidgets {

// Draws a parametric plot: two curves x(t) and y(t), each through its own
// viewer, sampled at the same positions t from 0 to 1; the x curve's
// position gives the column, the y curve's the row. The samples are drawn as
// separate points or as one polyline, with integer or antialiased float
// coordinates. Positions are not clamped, so a curve beyond its value axis
// draws outside the area, where the surface cuts it. Nothing is cached:
// every Draw samples both curves again.
//
// Every setter compares first and asks for a redraw of the whole area only
// on a change; either viewer's view-changed event redraws too. The
// extra-pixels event fires on a zoom change of either viewer and on every
// resize.
//
// The viewers are not owned and must outlive the drawer. Threads: the GUI
// thread.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EGraphStyle : int
  {
    kDots = 0,
    kCurve = 1,
  };

  // The most samples one draw takes: a skin's count beyond it buys nothing
  // visible and would only cost time and memory.
  static constexpr int kMaxPositionsCount = 65536;

  CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
  ~CXYCurvesGraphics() override;

  // Draws every sample whatever the update region; saves the surface's
  // state first and restores it after, so that its colour and pen style do
  // not reach the drawers after it.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return true; }

  void SetColor(const Graphics::CRGBColor& color);
  // Passed to the surface unchanged.
  void SetPenStyle(int style);
  // kCurve draws a polyline; any other value is stored as kDots.
  void SetGraphStyle(int style);
  EGraphStyle GetGraphStyle() const { return m_graphStyle; }
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }
  // Samples per draw; fewer than 2 draw nothing. A count above
  // kMaxPositionsCount is stored as that (logged once per drawer).
  void SetPositionsCount(int count);
  int GetPositionsCount() const { return m_positionsCount; }

  // How many pixels the full value axis of the x curve, at its zoom, reaches
  // beyond the width: (zoom - 1) * width; the same for the y curve and the
  // height.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsEvent; }

private:
  template <typename Point, typename Place>
  void DrawSamples(Graphics::IDrawSurface& surface, Place place) const;
  void OnExtraPixelsChanged() { m_extraPixelsEvent.Notify(); }
  void OnViewChanged() { RequestRedraw(); }

  Controls::ICurveViewer& m_xViewer;
  Controls::ICurveViewer& m_yViewer;
  Graphics::CRGBColor m_color{0, 0, 0};
  int m_penStyle = 0;
  EGraphStyle m_graphStyle = kDots;
  Core::CEventProvider m_extraPixelsEvent;
  bool m_antiAlias = false;
  bool m_countLimitLogged = false;
  int m_positionsCount = 1024;
  Core::TCommand<CXYCurvesGraphics> m_extraPixelsCommand{this, &CXYCurvesGraphics::OnExtraPixelsChanged};
  Core::TCommand<CXYCurvesGraphics> m_redrawCommand{this, &CXYCurvesGraphics::OnViewChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
