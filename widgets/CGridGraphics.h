#pragma once

#include "datamodel/Controls/IParamViewerConfig.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"

namespace Tessel::DataModel::GUIWidgets {

// The lines of two axes: a vertical line at each visible position step of
// the x axis and a horizontal one at each step of the y axis, counted
// outward from the position of the axis' default value, with optional
// subdivision lines between two steps and an origin line at the default.
// The lines follow the axes' zoom and offset, so a grid stays aligned with a
// graph on the same axes. Stacking: vertical lines, the horizontal origin
// line, horizontal lines, then the vertical origin line on top.
//
// A continuous axis steps by one pixel. An axis whose visible count is 1 or
// less draws no step lines (the vertical origin line still needs only a
// count above 0). The walks are bounded: a default position far outside the
// view, a huge zoom, a fractional count or huge positions and subdivision
// counts draw at most 64 lines a pixel and end at once.
//
// Every setter compares first and asks for a redraw of the whole area only
// on a change; a configuration change of either axis redraws too. The
// extra-pixels event fires on a zoom change of either axis and on every
// resize. The axes are not owned and must outlive the drawer. Threads: the
// GUI thread.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
  CGridGraphics(Controls::IParamViewerConfig& xAxis, Controls::IParamViewerConfig& yAxis);
  ~CGridGraphics() override;

  // Saves the surface's state first and restores it after, so that its
  // colour and pen style do not reach the drawers after it.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return true; }

  void SetDrawXLines(bool draw);
  void SetDrawYLines(bool draw);
  void SetColor(const Graphics::CRGBColor& color);
  void SetOriginColor(const Graphics::CRGBColor& color);
  void SetSubdivColor(const Graphics::CRGBColor& color);
  // Pen styles are passed to the surface unchanged.
  void SetPenStyle(int style);
  void SetOriginPenStyle(int style);
  void SetSubdivPenStyle(int style);
  // Subdivision lines between two step lines; 0 or less draws none.
  void SetXSubdivCount(int count);
  void SetYSubdivCount(int count);

  // How many pixels the full range of an axis, at its zoom, reaches beyond
  // the area: (zoom - 1) * width, (zoom - 1) * height.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsEvent; }

private:
  struct SStyle
  {
    Graphics::CRGBColor color{0, 0, 0};
    int penStyle = 0;
  };
  struct SWalk;

  void DrawVerticalLines(Graphics::IDrawSurface& surface, float count, int width, int height);
  void DrawHorizontalLines(Graphics::IDrawSurface& surface, float count, int width, int height);
  void Walk(Graphics::IDrawSurface& surface, const SWalk& walk) const;
  void OnExtraPixelsChanged() { m_extraPixelsEvent.Notify(); }
  void OnAxisChanged() { RequestRedraw(); }

  Controls::IParamViewerConfig& m_xAxis;
  Controls::IParamViewerConfig& m_yAxis;
  bool m_drawXLines = true;
  bool m_drawYLines = true;
  SStyle m_main;
  SStyle m_origin;
  SStyle m_subdiv;
  Core::CEventProvider m_extraPixelsEvent;
  int m_xSubdivCount = 0;
  int m_ySubdivCount = 0;
  Core::TCommand<CGridGraphics> m_extraPixelsCommand{this, &CGridGraphics::OnExtraPixelsChanged};
  Core::TCommand<CGridGraphics> m_redrawCommand{this, &CGridGraphics::OnAxisChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
