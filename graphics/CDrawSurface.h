#pragma once

#include <vector>

#include "graphics/IAdaptedDrawSurface.h"
#include "platform/gfx/Line.h"

namespace Tessel::Graphics {

class CBitmapAdapter;

// A surface over any context of the drawing layer: lines and points stroked
// over whole pixels, fills, images drawn upright through a local flip, and
// single lines of text. It owns one reference to its context and releases it
// unless detached. Without a context it draws nothing and measures (0, 0).
//
// Threads: the thread that paints.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
  // Takes over the caller's reference to context.
  explicit CDrawSurface(Platform::Gfx::ContextRef context);
  CDrawSurface(const CDrawSurface&) = delete;
  CDrawSurface& operator=(const CDrawSurface&) = delete;

  Platform::Gfx::ContextRef GetNativeContext() override { return m_context; }
  void SetColor(const CRGBColor& color) override;
  void SetPenStyle(int) override {}
  void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
  void DrawPolyline(const Core::C2DPoint* points, int count) override;
  void DrawPoint(const Core::C2DPoint& point) override;
  void DrawPoints(const Core::C2DPoint* points, int count) override;
  void DrawRectangle(const Core::C2DRectangle& rectangle) override;
  void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) override;
  void DrawPolyline(const C2DFloatPoint* points, int count) override;
  void DrawPoint(const C2DFloatPoint& point) override;
  void DrawPoints(const C2DFloatPoint* points, int count) override;
  void SetFillColor(const CRGBColor& color) override;
  void FillRectangle(const Core::C2DRectangle& rectangle) override;
  void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                 const Core::C2DSize& size) override;
  void DrawImageWithAlpha(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                          const Core::C2DSize& size, std::uint8_t alpha) override;
  void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                    const Core::C2DRectangle& destination) override;
  void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                  const Core::C2DSize& size) override;
  void DrawBitmapWithAlpha(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size, std::uint8_t alpha) override;
  void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                     const Core::C2DRectangle& destination) override;
  void DrawLayer(const IImage& layer, const Core::C2DPoint& position) override;
  void DrawLayerWithAlpha(const IImage& layer, const Core::C2DPoint& position, std::uint8_t alpha) override;
  void StretchLayer(const IImage& layer, const Core::C2DRectangle& destination) override;
  void DrawText(const char* text, const Core::C2DPoint& position) override;
  void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format) override;
  void SetFont(const IFont& font) override;
  void SetTransparentBackground(bool transparent) override { m_transparentBackground = transparent; }
  Core::C2DSize GetTextExtent(const char* text) override;
  Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int width) override;
  void Translate(const Core::C2DPoint& offset) override;
  Core::C2DPoint GetOrigin() override;
  Core::C2DRectangle GetClipRect() override;
  void ClipToRect(const Core::C2DRectangle& rectangle) override;
  void SaveState() override;
  void RestoreState() override;
  IBitmap* GetBitmap() override;
  const IBitmap* GetBitmap() const override;
  ~CDrawSurface() override;
  Platform::Gfx::ContextRef Detach() override;
  // The unrotated box of one line: the ceilings of its typographic width and
  // of ascent + descent.
  virtual Core::C2DSize MeasureText(const char* text);

protected:
  // The colour of text and of the pen.
  const CRGBColor& GetCurrentColor() const { return m_color; }

private:
  // The line of text in the surface's font, coloured for drawing; null (and
  // nothing is drawn or measured) without a context, text or native font.
  Platform::Gfx::LineRef CreateLine(const char* text) const;
  // The part of the image drawn upright into (x, y, width, height).
  void DrawImagePart(Platform::Gfx::ImageRef image, const Core::C2DRectangle& source,
                     const Core::C2DRectangle& destination);
  void DrawImagePartWithAlpha(Platform::Gfx::ImageRef image, const Core::C2DRectangle& source,
                              const Core::C2DRectangle& destination, std::uint8_t alpha);
  void StrokeSegment(double x0, double y0, double x1, double y1);
  void ApplyTextAntialiasing();

  Platform::Gfx::ContextRef m_context;
  // The bitmap view of a bitmap context, made on first request.
  mutable CBitmapAdapter* m_adapter = nullptr;
  std::vector<CRGBColor> m_colorStack;
  CRGBColor m_color;
  IFont* m_font = nullptr;
  bool m_transparentBackground = true;
};

} // namespace Tessel::Graphics
