#pragma once

#include "datamodel/Controls/CBaseParamTextViewer.h"
#include "datamodel/Controls/IParamViewerConfig.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"
#include "graphics/CTextDrawer.h"

namespace Tessel::Graphics {
class IFont;
}

namespace Tessel::DataModel::GUIWidgets {

// The values of an axis written as labels along a line, one per visible
// position step, from the position of the axis' default value outward in
// both directions while within half a step beyond the ends; a continuous
// axis steps by one pixel. Each label is the value at its position, as text
// of the axis' info (name, unit, range, converter) in the labels' own
// format. No tick marks: grid lines come from the grids.
//
// Horizontal: position 0 at x = margin, 1 at width - 1 - margin, each label's
// left edge on its position or, centred, its middle. Vertical: position 0
// at y = height - margin, 1 at margin + 1, labels right-aligned one pixel
// from the right edge and, centred, shifted up by half a label height.
//
// The walk is bounded: a default position far outside the view, a huge zoom
// or a fractional count draw at most about one label per pixel and end at
// once. The surface's state is saved and restored around a draw, so neither
// its colours nor the labels' translations reach the drawers after it.
//
// Setters compare first and redraw the whole area on a change, SetFont on
// every call; a change of the axis redraws too. The axis is not owned and
// must outlive the drawer. Threads: the GUI thread.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
  // Horizontal, no margin, centred labels in the default font.
  explicit CGUIRulerGraphics(Controls::IParamViewerConfig& axis);
  ~CGUIRulerGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return true; }

  // 0 horizontal, any other value vertical.
  void SetOrientation(int orientation);
  int GetOrientation() const { return m_orientation; }
  // Pixels left free at both ends.
  void SetMargin(int margin);
  void SetTextCentered(bool centered);
  void SetColor(const Graphics::CRGBColor& color);
  // The labels keep a clone.
  void SetFont(const Graphics::IFont& font);
  // Sizes the label to its current text and, when that has a height, makes
  // the ruler one label high.
  void FitHeightToLabels();

  // The labels' value-to-text format, for the skin; copying the axis' info
  // at each draw does not replace it.
  Objects::CParamDataToText& GetLabelConverter() { return m_labelText.GetConverter(); }

private:
  struct SLayout;

  void DrawLabels(Graphics::IDrawSurface& surface);
  void WalkLabels(Graphics::IDrawSurface& surface, const SLayout& layout, float direction);
  void DrawLabel(Graphics::IDrawSurface& surface, const SLayout& layout, float position);
  void OnAxisChanged() { RequestRedraw(); }

  int m_orientation = 0;
  Controls::IParamViewerConfig& m_axis;
  // The value of the label being drawn, described by a copy of the axis'
  // info.
  Objects::CCaptureParam m_labelParam;
  int m_margin = 0;
  bool m_centered = true;
  Controls::CBaseParamTextViewer m_labelText{m_labelParam};
  Graphics::CTextDrawer m_label{m_labelText};
  Core::TCommand<CGUIRulerGraphics> m_redrawCommand{this, &CGUIRulerGraphics::OnAxisChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
