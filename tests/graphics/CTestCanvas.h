#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Core/C2DRectangle.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "graphics/NativeGraphics.h"

namespace Tessel::Testing {

// A cleared 32-bit bitmap context, flipped to y-down as the surfaces expect,
// with a surface over it that holds a reference of its own.
class CTestCanvas
{
public:
  CTestCanvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_context(Graphics::CreateFlippedBitmapContext(Core::C2DSize(width, height), 32))
    , m_surface(new Graphics::CDrawSurface(Platform::Gfx::ContextRetain(m_context)))
  {
  }
  ~CTestCanvas()
  {
    m_surface.reset();
    Graphics::FreeBitmapContext(m_context);
  }
  CTestCanvas(const CTestCanvas&) = delete;
  CTestCanvas& operator=(const CTestCanvas&) = delete;

  Graphics::CDrawSurface& Surface() { return *m_surface; }
  Platform::Gfx::ContextRef Context() const { return m_context; }

  // 0xAARRGGBB of the pixel at (x, y), y down.
  std::uint32_t Pixel(int x, int y) const
  {
    return static_cast<const std::uint32_t*>(Graphics::GetBitmapContextData(m_context))[y * m_width + x];
  }

  // Whether every pixel inside the rectangle is inside and every other one
  // outside, as decided by the predicate.
  template <typename Inside, typename Outside>
  bool Check(const Core::C2DRectangle& area, Inside inside, Outside outside) const
  {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
      {
        const bool in = Core::C2DPoint(x, y).IsInside(area);
        if (in ? !inside(Pixel(x, y)) : !outside(Pixel(x, y)))
          return false;
      }
    return true;
  }

private:
  int m_width;
  int m_height;
  Platform::Gfx::ContextRef m_context;
  std::unique_ptr<Graphics::CDrawSurface> m_surface;
};

// DejaVu Sans of the height (pixels), with the quality and escapement.
inline Graphics::CFont TestFont(int height, int quality = 1, float escapement = 0.0f)
{
  Graphics::CFontDescription d;
  d.SetFaceName("DejaVu Sans");
  d.SetHeight(height);
  d.SetQuality(quality);
  d.SetEscapement(escapement);
  return Graphics::CFont(static_cast<const Graphics::IFontDescription&>(d));
}

} // namespace Tessel::Testing
