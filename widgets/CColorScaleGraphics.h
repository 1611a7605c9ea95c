#pragma once

#include "datamodel/Controls/IParamViewerConfig.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CHSVColorGradient.h"

namespace Tessel::DataModel::GUIWidgets {

// The legend of a colour map: along its length, the gradient's colour of the
// value found at each position of an axis, normalised over the axis' range.
// Positions run left to right, or bottom to top when vertical; an axis with
// a positions count gives that many bands, a continuous one a colour per
// pixel. The colours are computed into a small strip and stretched over the
// area; with fewer than 2 positions the strip is stretched as it was.
//
// Redraws its whole area on any change of the axis, on every colour set
// (changed or not) and on an orientation change. The axis is not owned and
// must outlive the drawer. Threads: the GUI thread.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
  explicit CColorScaleGraphics(Controls::IParamViewerConfig& axis);
  ~CColorScaleGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return false; }

  // The colours of the range's minimum and maximum.
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);
  // 0 horizontal, any other value vertical.
  void SetOrientation(int orientation);
  int GetOrientation() const { return m_orientation; }

  // The colours of the last draw: the first positions of the first row
  // (horizontal) or column (vertical).
  const Graphics::CDIBBitmap& GetStrip() const { return m_strip; }

private:
  // The positions of one draw: the length, or the axis' visible count
  // rounded, within the strip's bounds.
  int CountPositions(bool vertical);
  void ComputeColors(int count, bool vertical);
  void OnAxisChanged() { RequestRedraw(); }

  Core::TCommand<CColorScaleGraphics> m_redrawCommand{this, &CColorScaleGraphics::OnAxisChanged};
  int m_orientation = 0;
  Controls::IParamViewerConfig& m_axis;
  Graphics::CHSVColorGradient m_gradient;
  Graphics::CDIBBitmap m_strip{Core::C2DSize(0, 0), 32};
  bool m_boundLogged = false;
};

} // namespace Tessel::DataModel::GUIWidgets
