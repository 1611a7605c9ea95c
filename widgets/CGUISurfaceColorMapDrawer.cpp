/*
 * Turns a viewed surface into a bitmap of coloured cells. Draw counts the cells of each axis,
 * bounds them, has ComputeColors sample the viewer into the strip and stretches the result over
 * the area. Viewer and size events only request a redraw or pass on the extra-pixels notice;
 * sampling waits for the next draw.
 */
#include "widgets/CGUISurfaceColorMapDrawer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "graphics/SaturatingInt.h"
#include "widgets/ColorStrip.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer) : m_viewer(viewer)
{
  // The gradient must start from the members' colours: the setters return early on an equal
  // colour, so setting the default would otherwise never reach it.
  m_gradient.SetStartColor(m_lowColor);
  m_gradient.SetEndColor(m_highColor);
  GetSizeChangedEvent().AddListener(m_extraPixelsCommand);
  m_viewer.GetZoomChangedEvent().AddListener(m_extraPixelsCommand);
  m_viewer.GetViewChangedEvent().AddListener(m_redrawCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
  // The viewer outlives the drawer, so it must not keep pointers to commands that are destroyed
  // with it.
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_viewer.GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_viewer.GetViewChangedEvent().RemoveListener(&m_redrawCommand);
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CRGBColor& color)
{
  if (color == m_lowColor)
    return;
  m_lowColor = color;
  m_gradient.SetStartColor(color);
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CRGBColor& color)
{
  if (color == m_highColor)
    return;
  m_highColor = color;
  m_gradient.SetEndColor(color);
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
  // NaN alone differs from itself; it would slip past the limit below, where its comparison is
  // false.
  if (rate != rate)
    return;
  if (rate > kMaxSampleRate)
  {
    if (!m_rateLimitLogged)
      std::fprintf(stderr, "Colour map: a sample rate of %g cells per pixel is drawn at %g\n", rate, kMaxSampleRate);
    m_rateLimitLogged = true;
    rate = kMaxSampleRate;
  }
  m_sampleRate = rate;
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
  m_antiAlias = antiAlias;
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
  // Zoom 3 on a width of 200 gives 400 extra pixels; zoom 1 gives 0.
  return (m_viewer.GetXConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
  return (m_viewer.GetYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

int CGUISurfaceColorMapDrawer::CountCells(const Controls::CParamViewerConfig& axis, int side) const
{
  const float visible = axis.GetVisiblePositionsCount();
  // A count of -1 marks a continuous axis. A count of 12.6 gives 13 cells; a continuous side of
  // 200 at rate 0.5 gives 100.
  if (visible != -1.0f)
    return Graphics::SaturatingInt(visible + 0.5f);
  return Graphics::SaturatingInt(static_cast<float>(side) * m_sampleRate);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
  const Core::C2DSize size = GetSize();
  int columns = CountCells(m_viewer.GetXConfig(), size.width);
  int rows = CountCells(m_viewer.GetYConfig(), size.height);
  // BoundCells must stay the left operand: it has to run at each draw, while the flag only
  // silences repeated messages.
  if (ColorStrip::BoundCells(columns, rows) && !m_boundLogged)
  {
    m_boundLogged = true;
    std::fprintf(stderr, "Colour map: more cells than a strip holds; %d x %d are drawn\n", columns, rows);
  }
  // The steps divide by the count minus one, which is zero for a single cell.
  if (columns > 1 && rows > 1)
    ComputeColors(columns, rows);
  ColorStrip::Stretch(surface, m_strip, Core::C2DSize(columns, rows), size);
}

void CGUISurfaceColorMapDrawer::ComputeColors(int columns, int rows)
{
  const Core::C2DSize size = GetSize();
  const Core::C2DSize wanted(std::max(columns, size.width), std::max(rows, size.height));
  if (!ColorStrip::Grow(m_strip, Core::C2DSize(columns, rows), wanted))
    return;

  auto* bits = static_cast<std::uint32_t*>(m_strip.GetBits());
  // Rows are spaced by the strip's own width, which can exceed the columns in use.
  const int stride = m_strip.GetSize().width;
  // Both ends are sampled: 5 columns give steps of 0.25, from 0 to 1.
  const float xStep = 1.0f / static_cast<float>(columns - 1);
  const float yStep = 1.0f / static_cast<float>(rows - 1);
  // Row by row from the bottom, each position accumulated from 0 as the
  // columns are: the same positions, in the order of the pixels.
  float y = 0.0f;
  for (int j = 0; j < rows; ++j, y += yStep)
  {
    // With 3 rows, j = 0 fills row 2, the bottom one. The offset is widened before multiplying.
    std::uint32_t* pixel = bits + static_cast<long long>(rows - 1 - j) * stride;
    float x = 0.0f;
    for (int i = 0; i < columns; ++i, x += xStep)
    {
      float z = m_viewer.SurfacePositionAt(x, y, true);
      // Into 0..1 whatever the viewer gives; not a number to 0.
      z = z >= 1.0f ? 1.0f : (z > 0.0f ? z : 0.0f);
      std::uint8_t red = 0;
      std::uint8_t green = 0;
      std::uint8_t blue = 0;
      m_gradient.GetColorBytes(z, red, green, blue);
      pixel[i] = ColorStrip::OpaqueWord(red, green, blue);
    }
  }
}

} // namespace Tessel::DataModel::GUIWidgets
