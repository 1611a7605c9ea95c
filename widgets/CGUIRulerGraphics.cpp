#include "widgets/CGUIRulerGraphics.h"

#include <cmath>

#include "graphics/IDrawSurface.h"
#include "widgets/PixelCoordinates.h"
#include "widgets/StepWalk.h"

namespace Tessel::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;

// What every label of one draw shares.
struct CGUIRulerGraphics::SLayout
{
  C2DSize size;
  bool horizontal;
  int length;     // pixels along the ruler
  float span;     // pixels from position 0 to position 1
  float origin;   // the default position
  float step;     // the position step
  int shift;      // rows the vertical labels move by when centred
};

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& axis) : m_axis(axis)
{
  m_label.SetTransparent(true);
  m_label.SetAutoSize(true);
  m_axis.GetConfigChangedEvent().AddListener(m_redrawCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
  m_axis.GetConfigChangedEvent().RemoveListener(&m_redrawCommand);
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
  SetAndRedraw(m_orientation, orientation);
}

void CGUIRulerGraphics::SetMargin(int margin)
{
  SetAndRedraw(m_margin, margin);
}

void CGUIRulerGraphics::SetTextCentered(bool centered)
{
  SetAndRedraw(m_centered, centered);
}

void CGUIRulerGraphics::SetColor(const Graphics::CRGBColor& color)
{
  if (m_label.GetTextColor() == color)
    return;
  m_label.SetTextColor(color);
  RequestRedraw();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
  m_label.SetFont(font);
  RequestRedraw();
}

void CGUIRulerGraphics::FitHeightToLabels()
{
  m_label.UpdateAutoSize();
  const int height = m_label.GetSize().height;
  if (height != 0)
    SetSize(C2DSize(GetSize().width, height));
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* /*update*/)
{
  const C2DSize size = GetSize();
  if (size.width < 1 || size.height < 1)
    return;
  surface.SaveState();
  surface.SetTransparentBackground(true);
  DrawLabels(surface);
  surface.RestoreState();
}

void CGUIRulerGraphics::DrawLabels(Graphics::IDrawSurface& surface)
{
  SLayout layout;
  layout.size = GetSize();
  layout.horizontal = m_orientation == 0;
  layout.length = layout.horizontal ? layout.size.width : layout.size.height;
  float count = m_axis.GetVisiblePositionsCount();
  if (count == -1.0f)
    count = static_cast<float>(layout.length);
  if (!(count > 1.0f))
    return;
  m_labelParam.GetParamInfo().CopyFrom(m_axis.GetInfo());
  layout.step = 1.0f / (count - 1.0f);
  layout.origin = m_axis.GetDefaultPosition(false);
  if (!std::isfinite(layout.origin) || !std::isfinite(layout.step))
    return;
  m_labelParam.SetValue(m_axis.PositionToValue(layout.origin));
  m_labelText.Update();
  layout.span = static_cast<float>(static_cast<long long>(layout.length) - 2LL * m_margin - 1);
  layout.shift = !layout.horizontal && m_centered ? -(m_label.GetSize().height / 2) : 0;
  DrawLabel(surface, layout, layout.origin);
  WalkLabels(surface, layout, 1.0f);
  WalkLabels(surface, layout, -1.0f);
}

// Positions origin + direction * k * step for k = 1, 2, ... while within half
// a step beyond the ends, starting where FirstStepPosition says for the near
// end. A walk draws at most about a label per pixel, so that a default far
// outside the view, a huge zoom or a step that no longer moves a float
// position ends at once.
void CGUIRulerGraphics::WalkLabels(Graphics::IDrawSurface& surface, const SLayout& layout, float direction)
{
  const float low = -0.5f * layout.step;
  const float high = 1.0f + 0.5f * layout.step;
  const float step = direction * layout.step;
  const bool forward = direction > 0.0f;
  float position = 0.0f;
  if (!FirstStepPosition(layout.origin, step, forward ? low : high, position))
    return;
  int skipped = 0;
  for (int drawn = 0; drawn < layout.length + 4; position += step)
  {
    if (forward ? position > high : position < low)
      return;
    if (forward ? position < low : position > high)
    {
      if (++skipped > kAccumulatedSteps + 4)
        return;
      continue;
    }
    DrawLabel(surface, layout, position);
    ++drawn;
  }
}

void CGUIRulerGraphics::DrawLabel(Graphics::IDrawSurface& surface, const SLayout& layout, float position)
{
  m_labelParam.SetValue(m_axis.PositionToValue(position));
  const C2DSize label = m_label.GetSize();
  const long long pixel = RoundPixel(position * layout.span);
  C2DPoint corner;
  if (layout.horizontal)
    corner = C2DPoint(ClampToInt(m_margin + pixel - (m_centered ? label.width / 2 : 0)), 0);
  else
    corner = C2DPoint(layout.size.width - 1 - label.width,
                      ClampToInt(static_cast<long long>(layout.size.height) - m_margin - pixel + layout.shift));
  surface.SaveState();
  surface.Translate(corner);
  m_label.Draw(surface, nullptr);
  surface.RestoreState();
}

} // namespace Tessel::DataModel::GUIWidgets
