#pragma once

#include <cstdint>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/C2DSize.h"
#include "graphics/C2DFloatPoint.h"
#include "graphics/CRGBColor.h"
#include "graphics/CTextFormat.h"
#include "platform/gfx/Context.h"

namespace Tessel::Graphics {

class IBitmap;
class IFont;
class IImage;

// Where drawers paint: integer pixel coordinates, x to the right, y down,
// the origin at the surface's top-left corner. The native context behind it
// is already set up that way (translated by its height, y scaled by -1, text
// matrix (1, 0, 0, -1)).
//
// Threads: the thread that paints; a surface has no locks.
class IDrawSurface
{
public:
  virtual Platform::Gfx::ContextRef GetNativeContext() = 0;
  // The pen colour, also the colour of text.
  virtual void SetColor(const CRGBColor& color) = 0;
  // Carried for drawers; the surfaces of this system ignore it.
  virtual void SetPenStyle(int style) = 0;
  virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
  // DrawLine for each consecutive pair; fewer than 2 points draw nothing.
  virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
  virtual void DrawPoint(const Core::C2DPoint& point) = 0;
  virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
  // Outlines the border pixels through DrawLine; an empty extent draws nothing.
  virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;
  virtual void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) = 0;
  virtual void DrawPolyline(const C2DFloatPoint* points, int count) = 0;
  virtual void DrawPoint(const C2DFloatPoint& point) = 0;
  virtual void DrawPoints(const C2DFloatPoint* points, int count) = 0;
  // Also the colour of text backgrounds.
  virtual void SetFillColor(const CRGBColor& color) = 0;
  virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;
  // The part of the image at the source position with the size, unscaled at
  // the destination.
  virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                         const Core::C2DSize& size) = 0;
  virtual void DrawImageWithAlpha(const IImage& image, const Core::C2DPoint& source,
                                  const Core::C2DPoint& destination, const Core::C2DSize& size,
                                  std::uint8_t alpha) = 0;
  virtual void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                            const Core::C2DRectangle& destination) = 0;
  // The same from a snapshot of the bitmap's pixels.
  virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                          const Core::C2DSize& size) = 0;
  virtual void DrawBitmapWithAlpha(const IBitmap& bitmap, const Core::C2DPoint& source,
                                   const Core::C2DPoint& destination, const Core::C2DSize& size,
                                   std::uint8_t alpha) = 0;
  virtual void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                             const Core::C2DRectangle& destination) = 0;
  // A layer at its own size; nothing in this system makes layers, so these
  // draw the image they are given.
  virtual void DrawLayer(const IImage& layer, const Core::C2DPoint& position) = 0;
  virtual void DrawLayerWithAlpha(const IImage& layer, const Core::C2DPoint& position, std::uint8_t alpha) = 0;
  virtual void StretchLayer(const IImage& layer, const Core::C2DRectangle& destination) = 0;
  // One line of UTF-8 text whose box has its top-left corner at the position.
  virtual void DrawText(const char* text, const Core::C2DPoint& position) = 0;
  // One line aligned in the rectangle; nothing for a multi-line format.
  virtual void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format) = 0;
  // Keeps a copy; the font is not referred to after the call.
  virtual void SetFont(const IFont& font) = 0;
  // When false, text fills its box with the fill colour first.
  virtual void SetTransparentBackground(bool transparent) = 0;
  // The box of the line rotated by the font's escapement.
  virtual Core::C2DSize GetTextExtent(const char* text) = 0;
  // (0, 0) for a multi-line format; width is the room for layouts that wrap.
  virtual Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int width) = 0;
  virtual void Translate(const Core::C2DPoint& offset) = 0;
  virtual Core::C2DPoint GetOrigin() = 0;
  // The bounding box of the clip in user space.
  virtual Core::C2DRectangle GetClipRect() = 0;
  virtual void ClipToRect(const Core::C2DRectangle& rectangle) = 0;
  // Saves the native state (clip, transformation, colours, alpha) with the
  // current colour.
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  // The pixels behind the surface, owned by it; null when there are none.
  virtual IBitmap* GetBitmap() = 0;
  virtual const IBitmap* GetBitmap() const = 0;
  virtual ~IDrawSurface() = default;
};

} // namespace Tessel::Graphics
