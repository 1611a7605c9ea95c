/*
 * Paints a colour legend by computing one colour per position into a one-pixel-thick line of a
 * bitmap and stretching that over the area. Draw first gets the number of positions, then fills
 * the strip, then stretches the part just filled. The strip stays a member between draws, so its
 * old colours are still there when a draw computes none.
 */
#include "widgets/CColorScaleGraphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "graphics/SaturatingInt.h"
#include "math/FunctionsLibrary.h"
#include "widgets/ColorStrip.h"

namespace Tessel::DataModel::GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& axis) : m_axis(axis)
{
  m_axis.GetConfigChangedEvent().AddListener(m_redrawCommand);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
  m_axis.GetConfigChangedEvent().RemoveListener(&m_redrawCommand);
}

void CColorScaleGraphics::SetLowColor(const Graphics::CRGBColor& color)
{
  m_gradient.SetStartColor(color);
  RequestRedraw();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CRGBColor& color)
{
  m_gradient.SetEndColor(color);
  RequestRedraw();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
  SetAndRedraw(m_orientation, orientation);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
  const Core::C2DSize size = GetSize();
  const bool vertical = m_orientation != 0;
  const int count = CountPositions(vertical);
  surface.SaveState();
  surface.ClipToRect(Core::C2DRectangle(0, 0, size.width, size.height));
  // One position would make the step in ComputeColors a division by zero.
  if (count >= 2)
    ComputeColors(count, vertical);
  ColorStrip::Stretch(surface, m_strip, vertical ? Core::C2DSize(1, count) : Core::C2DSize(count, 1), size);
  surface.RestoreState();
}

int CColorScaleGraphics::CountPositions(bool vertical)
{
  const Core::C2DSize size = GetSize();
  int count = vertical ? size.height : size.width;
  const float visible = m_axis.GetVisiblePositionsCount();
  // A count of -1 marks a continuous axis, which keeps the length in pixels. Otherwise the half
  // rounds to nearest: 11.8 gives 12.
  if (visible != -1.0f)
    count = Graphics::SaturatingInt(static_cast<double>(visible) + 0.5);
  // BoundSide stands first because it also limits count. Behind the flag, it would be skipped on
  // each draw after the message.
  if (ColorStrip::BoundSide(count) && !m_boundLogged)
  {
    m_boundLogged = true;
    std::fprintf(stderr, "Colour scale: more positions than a strip holds; %d are drawn\n", count);
  }
  return count;
}

void CColorScaleGraphics::ComputeColors(int count, bool vertical)
{
  const Core::C2DSize size = GetSize();
  const Core::C2DSize needed = vertical ? Core::C2DSize(1, count) : Core::C2DSize(count, 1);
  const Core::C2DSize wanted =
    vertical ? Core::C2DSize(1, std::max(count, size.height)) : Core::C2DSize(std::max(count, size.width), 1);
  if (!ColorStrip::Grow(m_strip, needed, wanted))
    return;

  const float min = m_axis.GetInfo().GetMin();
  const float max = m_axis.GetInfo().GetMax();
  auto* pixel = static_cast<std::uint32_t*>(m_strip.GetBits());
  // The next position of a vertical strip is one row down, so the pointer moves by the bitmap's
  // real width, which need not be 1.
  const int stride = vertical ? m_strip.GetSize().width : 1;
  // Row 0 is the top, where a vertical scale has its highest position, so it walks down from 1.
  // Five positions give a step of -0.25: 1, 0.75, 0.5, 0.25, 0.
  const float step = (vertical ? -1.0f : 1.0f) / static_cast<float>(count - 1);
  float position = vertical ? 1.0f : 0.0f;
  // A value off the gradient's colour circle leaves the bytes as they are:
  // such a pixel repeats the one before it (black for the first).
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  for (int i = 0; i < count; ++i, pixel += stride, position += step)
  {
    const float value = m_axis.PositionToValue(position);
    m_gradient.GetColorBytes(Math::FunctionsLibrary::Normalize(value, min, max), red, green, blue);
    *pixel = ColorStrip::OpaqueWord(red, green, blue);
  }
}

} // namespace Tessel::DataModel::GUIWidgets
