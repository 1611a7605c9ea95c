#pragma once

#include <string>
#include <vector>

#include "graphics/CBitmapSurface.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/I2DGraphics.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::Testing {

// The bitmap under a recording surface, built before the surface.
struct SRecordedBitmap
{
  SRecordedBitmap(int width, int height) : bitmap(Core::C2DSize(width, height), 32) {}
  Graphics::CDIBBitmap bitmap;
};

// A surface over a 32-bit bitmap that records the drawing calls a drawer
// makes, with their points, and (unless told not to) draws them too, so that
// a test may read both the calls and the pixels.
class CRecordingSurface : private SRecordedBitmap, public Graphics::CBitmapSurface
{
public:
  struct SPoint
  {
    double x;
    double y;
  };
  // "line", "polyline", "point" and "points" with an "f" in front for the
  // float forms; "color", "pen", "transparent", "save", "restore" with the
  // value in arg; "text" with its text, its rectangle's corner on the
  // bitmap (the origin's translation included) and its rectangle's size.
  struct SCall
  {
    std::string kind;
    std::vector<SPoint> points;
    int arg = 0;
    std::string text;
  };

  CRecordingSurface(int width, int height, bool draw = true)
    : SRecordedBitmap(width, height),
      CBitmapSurface(Platform::Gfx::ContextRetain(bitmap.GetNativeContext())),
      m_draw(draw)
  {
  }

  const Graphics::CDIBBitmap& Bitmap() const { return bitmap; }
  const Graphics::CRGBColor& CurrentColor() const { return GetCurrentColor(); }
  // The calls that drew something, in order.
  std::vector<SCall> Drawn() const
  {
    std::vector<SCall> drawn;
    for (const SCall& call : calls)
      if (call.kind.find("line") != std::string::npos || call.kind.find("point") != std::string::npos)
        drawn.push_back(call);
    return drawn;
  }

  void SetColor(const Graphics::CRGBColor& color) override
  {
    Record("color", (color.red << 16) | (color.green << 8) | color.blue);
    CBitmapSurface::SetColor(color);
  }
  void SetPenStyle(int style) override { Record("pen", style); }
  void SetTransparentBackground(bool transparent) override
  {
    Record("transparent", transparent);
    CBitmapSurface::SetTransparentBackground(transparent);
  }
  void SaveState() override
  {
    Record("save", 0);
    m_origins.push_back(m_origin);
    CBitmapSurface::SaveState();
  }
  void RestoreState() override
  {
    Record("restore", 0);
    if (!m_origins.empty())
    {
      m_origin = m_origins.back();
      m_origins.pop_back();
    }
    CBitmapSurface::RestoreState();
  }
  void Translate(const Core::C2DPoint& offset) override
  {
    m_origin.x += offset.x;
    m_origin.y += offset.y;
    CBitmapSurface::Translate(offset);
  }
  // The sum of the translations in force, exact whatever their sign.
  Core::C2DPoint Origin() const { return m_origin; }

  void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override
  {
    Record("line", &from, 1).points.push_back({double(to.x), double(to.y)});
    if (m_draw)
      CBitmapSurface::DrawLine(from, to);
  }
  void DrawPolyline(const Core::C2DPoint* points, int count) override
  {
    Record("polyline", points, count);
    if (m_draw)
      CBitmapSurface::DrawPolyline(points, count);
  }
  void DrawPoint(const Core::C2DPoint& point) override
  {
    Record("point", &point, 1);
    if (m_draw)
      CBitmapSurface::DrawPoint(point);
  }
  void DrawPoints(const Core::C2DPoint* points, int count) override
  {
    Record("points", points, count);
    if (m_draw)
      CBitmapSurface::DrawPoints(points, count);
  }
  void DrawLine(const Graphics::C2DFloatPoint& from, const Graphics::C2DFloatPoint& to) override
  {
    Record("fline", &from, 1).points.push_back({to.x, to.y});
    if (m_draw)
      CBitmapSurface::DrawLine(from, to);
  }
  void DrawPolyline(const Graphics::C2DFloatPoint* points, int count) override
  {
    Record("fpolyline", points, count);
    if (m_draw)
      CBitmapSurface::DrawPolyline(points, count);
  }
  void DrawPoint(const Graphics::C2DFloatPoint& point) override
  {
    Record("fpoint", &point, 1);
    if (m_draw)
      CBitmapSurface::DrawPoint(point);
  }
  void DrawPoints(const Graphics::C2DFloatPoint* points, int count) override
  {
    Record("fpoints", points, count);
    if (m_draw)
      CBitmapSurface::DrawPoints(points, count);
  }

  void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle,
                      const Graphics::CTextFormat& format) override
  {
    const Core::C2DPoint origin = m_origin;
    SCall& call = calls.emplace_back();
    call.kind = "text";
    call.text = text;
    call.points = {{double(origin.x + rectangle.x), double(origin.y + rectangle.y)},
                   {double(rectangle.width), double(rectangle.height)}};
    if (m_draw)
      CBitmapSurface::DrawTextInRect(text, rectangle, format);
  }
  // The text calls, in order.
  std::vector<SCall> Texts() const
  {
    std::vector<SCall> texts;
    for (const SCall& call : calls)
      if (call.kind == "text")
        texts.push_back(call);
    return texts;
  }

  std::vector<SCall> calls;

private:
  void Record(const char* kind, int arg) { calls.push_back({kind, {}, arg, {}}); }
  template <typename Point>
  SCall& Record(const char* kind, const Point* points, int count)
  {
    SCall& call = calls.emplace_back();
    call.kind = kind;
    for (int i = 0; i < count; ++i)
      call.points.push_back({double(points[i].x), double(points[i].y)});
    return call;
  }

  bool m_draw;
  Core::C2DPoint m_origin;
  std::vector<Core::C2DPoint> m_origins;
};

// The pixels a draw paints into a surface of the drawer's size, one string
// a row: '#' painted, '.' not.
inline std::vector<std::string> PaintedRows(Graphics::I2DGraphics& drawer)
{
  const Core::C2DSize size = drawer.GetSize();
  CRecordingSurface surface(size.width, size.height);
  drawer.Draw(surface, nullptr);
  std::vector<std::string> rows;
  for (int y = 0; y < size.height; ++y)
  {
    std::string row;
    for (int x = 0; x < size.width; ++x)
      row += WordAt(surface.Bitmap(), x, y) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

} // namespace Tessel::Testing
