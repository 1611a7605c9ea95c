/*
 * Draws lines, fills, images and text into one owned context. Lines and points end in
 * StrokeSegment, images and bitmaps in DrawImagePart, and text starts from CreateLine, which needs
 * a font set beforehand. The space is y-down, so DrawImagePart and DrawLayer flip it locally to
 * keep pictures upright. The pen colour is also held in m_color, because text takes its colour
 * from there; SaveState and RestoreState must be paired to keep that copy in step with the
 * context.
 */
#include "graphics/CDrawSurface.h"

#include <cmath>

#include "graphics/CBitmapAdapter.h"
#include "graphics/IBitmap.h"
#include "graphics/IFont.h"
#include "graphics/IImage.h"
#include "graphics/NativeGraphics.h"
#include "graphics/SaturatingInt.h"

namespace Tessel::Graphics {

using namespace Platform::Gfx;

namespace {

constexpr double kRadiansPerDegree = (1.0 / 180.0) * M_PI;
// Font quality that asks for text without antialiasing.
constexpr int kNonAntialiasedQuality = 3;

// Maps 0..255 onto 0.0..1.0; 51 becomes 0.2.
double Component(std::uint8_t value)
{
  return value / 255.0;
}

Rect ToRect(const Core::C2DRectangle& r)
{
  return RectMake(r.x, r.y, r.width, r.height);
}

// Rounds up so that a fraction of a pixel still gets a whole one: 12.1 becomes 13.
int Ceiling(double value)
{
  return SaturatingInt(std::ceil(value));
}

// The rotation of the font's escapement as |cos| and |sin|; false when there
// is none.
bool Escapement(const IFont* font, double& degrees, double& c, double& s)
{
  // On a false return c and s are left alone, so callers start them at 1 and 0, the values for no
  // rotation.
  degrees = font ? font->GetEscapement() : 0.0;
  if (degrees == 0.0)
    return false;
  const double a = degrees * kRadiansPerDegree;
  // The signs are dropped because the extent of a rotated box does not depend on the quadrant: 150
  // degrees gives the same 0.866 and 0.5 as 30 degrees.
  c = std::fabs(std::cos(a));
  s = std::fabs(std::sin(a));
  return true;
}

} // namespace

CDrawSurface::CDrawSurface(ContextRef context)
  : m_context(context)
{
}

CDrawSurface::~CDrawSurface()
{
  // The adapter only borrows the context, so it goes before the reference is released.
  delete m_adapter;
  ContextRelease(m_context);
  delete m_font;
}

// Passes the surface's reference to the caller without releasing it. The adapter is deleted, so a
// pointer obtained earlier from GetBitmap must not be used afterwards, and the surface then draws
// nothing.
ContextRef CDrawSurface::Detach()
{
  delete m_adapter;
  m_adapter = nullptr;
  ContextRef context = m_context;
  m_context = nullptr;
  return context;
}

void CDrawSurface::SetColor(const CRGBColor& color)
{
  if (m_context)
    ContextSetRGBStrokeColor(m_context, Component(color.red), Component(color.green), Component(color.blue), 1.0);
  // Kept even without a context, since CreateLine colours text from this copy and not from the
  // context's stroke colour.
  m_color = color;
}

void CDrawSurface::StrokeSegment(double x0, double y0, double x1, double y1)
{
  if (!m_context)
    return;
  const Point segment[] = {{x0, y0}, {x1, y1}};
  ContextStrokeLineSegments(m_context, segment, 2);
}

// Strokes of width 1 through pixel centres cover whole pixels.
void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
  StrokeSegment(from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5);
}

// Joins neighbouring points, so n points give n - 1 segments. The shape is not closed, and fewer
// than two points draw nothing.
void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
  if (!points)
    return;
  for (int i = 0; i + 1 < count; ++i)
    DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
  // Half a pixel long, from the right edge to the centre, so that the segment has a length: point
  // (3, 4) is stroked from (4, 4.5) to (3.5, 4.5).
  StrokeSegment(point.x + 1.0, point.y + 0.5, point.x + 0.5, point.y + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
  if (!points)
    return;
  for (int i = 0; i < count; ++i)
    DrawPoint(points[i]);
}

// The outline lies inside the rectangle: x 10 and width 5 put the right side on pixel column 14,
// not 15. An empty rectangle has no border pixels and draws nothing.
void CDrawSurface::DrawRectangle(const Core::C2DRectangle& r)
{
  if (r.width == 0 || r.height == 0)
    return;
  // The border pixels, computed in 64 bits.
  const int right = static_cast<int>(std::int64_t{r.x} + r.width - 1);
  const int bottom = static_cast<int>(std::int64_t{r.y} + r.height - 1);
  const Core::C2DPoint p0(r.x, r.y), p1(right, r.y), p2(right, bottom), p3(r.x, bottom);
  DrawLine(p0, p1);
  DrawLine(p1, p2);
  DrawLine(p2, p3);
  DrawLine(p3, p0);
}

void CDrawSurface::DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to)
{
  StrokeSegment(from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5);
}

void CDrawSurface::DrawPolyline(const C2DFloatPoint* points, int count)
{
  if (!points)
    return;
  for (int i = 0; i + 1 < count; ++i)
    DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const C2DFloatPoint& point)
{
  StrokeSegment(point.x + 1.0, point.y + 0.5, point.x + 0.5, point.y + 0.5);
}

void CDrawSurface::DrawPoints(const C2DFloatPoint* points, int count)
{
  if (!points)
    return;
  for (int i = 0; i < count; ++i)
    DrawPoint(points[i]);
}

// The fill colour lives in the context alone; it also paints the background behind text that is
// not transparent.
void CDrawSurface::SetFillColor(const CRGBColor& color)
{
  if (m_context)
    ContextSetRGBFillColor(m_context, Component(color.red), Component(color.green), Component(color.blue), 1.0);
}

void CDrawSurface::FillRectangle(const Core::C2DRectangle& rectangle)
{
  if (m_context)
    ContextFillRect(m_context, ToRect(rectangle));
}

// Common end of the image and bitmap drawing. An unscaled part that lies wholly inside the image
// is drawn by clipping; the whole image, a scaled part or one reaching over the edge is drawn as
// an image of its own stretched to the destination.
void CDrawSurface::DrawImagePart(ImageRef image, const Core::C2DRectangle& source,
                                 const Core::C2DRectangle& destination)
{
  if (!m_context || !image)
    return;
  const int imageWidth = static_cast<int>(ImageGetWidth(image));
  const int imageHeight = static_cast<int>(ImageGetHeight(image));
  const bool whole = source.x == 0 && source.y == 0 &&
                     Core::C2DSize(source.width, source.height) == Core::C2DSize(imageWidth, imageHeight);
  // The bounds are tested by subtraction, after source.x and source.y are known not to be
  // negative, so that adding an offset and a size cannot overflow.
  const bool unscaledInside = source.width == destination.width && source.height == destination.height &&
                              source.width > 0 && source.height > 0 && source.x >= 0 && source.y >= 0 &&
                              source.width <= imageWidth - source.x && source.height <= imageHeight - source.y;
  if (!whole && unscaledInside)
  {
    // A frame of a strip drawn as it is: the whole image, clipped to the
    // destination, puts the same pixels there without copying the part
    // into an image of its own at every draw.
    ContextSaveGState(m_context);
    // Moves the origin to the destination's bottom edge and turns y upwards, so the band covers 0
    // to destination.height in the flipped space.
    ContextTranslateCTM(m_context, 0, static_cast<double>(destination.y) + destination.height);
    ContextScaleCTM(m_context, 1, -1);
    ContextClipToRect(m_context, RectMake(destination.x, 0, destination.width, destination.height));
    // Places the image so that the source part falls on the clip. For a 100 by 20 strip, source
    // (40, 0, 20, 20) and destination (5, 5, 20, 20), x is 5 - 40 = -35 and column 40 lands on 5.
    // Vertically, y is 20 + 0 - 20 = 0, so the image's top meets the top of the band.
    ContextDrawImage(m_context,
                     RectMake(static_cast<double>(destination.x) - source.x,
                              static_cast<double>(destination.height) + source.y - imageHeight, imageWidth,
                              imageHeight),
                     image);
    ContextRestoreGState(m_context);
    return;
  }
  // The whole image is retained so that both cases own a reference and the one release at the end
  // fits either.
  ImageRef part = whole ? ImageRetain(image) : ImageCreateWithImageInRect(image, ToRect(source));
  if (!part)
    return;
  // Upright in the y-down space: flip around the destination's band.
  ContextSaveGState(m_context);
  ContextTranslateCTM(m_context, 0, static_cast<double>(destination.y) + destination.height);
  ContextScaleCTM(m_context, 1, -1);
  ContextDrawImage(m_context, RectMake(destination.x, 0, destination.width, destination.height), part);
  ContextRestoreGState(m_context);
  ImageRelease(part);
}

void CDrawSurface::DrawImagePartWithAlpha(ImageRef image, const Core::C2DRectangle& source,
                                          const Core::C2DRectangle& destination, std::uint8_t alpha)
{
  // The alpha is set between save and restore so that it applies to this one draw and not to later
  // ones.
  SaveState();
  if (m_context)
    ContextSetAlpha(m_context, alpha / 255.0);
  DrawImagePart(image, source, destination);
  RestoreState();
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
  // One size serves for source and destination, so nothing is scaled here; StretchImage takes two
  // rectangles for that.
  DrawImagePart(image.GetNativeImage(), Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawImageWithAlpha(const IImage& image, const Core::C2DPoint& source,
                                      const Core::C2DPoint& destination, const Core::C2DSize& size,
                                      std::uint8_t alpha)
{
  DrawImagePartWithAlpha(image.GetNativeImage(), Core::C2DRectangle(source, size),
                         Core::C2DRectangle(destination, size), alpha);
}

void CDrawSurface::StretchImage(const IImage& image, const Core::C2DRectangle& source,
                                const Core::C2DRectangle& destination)
{
  DrawImagePart(image.GetNativeImage(), source, destination);
}

namespace {

// A snapshot of the bitmap's pixels for one draw.
class CSnapshot
{
public:
  // Drawn into target at once: another context's pixels serve as they
  // stand (a copy of a whole window's bitmap at every redraw would cost
  // more than drawing it).
  CSnapshot(const IBitmap& bitmap, ContextRef target)
  {
    ContextRef source = bitmap.GetNativeContext();
    if (!source)
      return;
    // Pixels drawn onto themselves need a copy.
    void* targetPixels = target ? BitmapContextGetData(target) : nullptr;
    // Two different contexts can share one pixel buffer, so the data pointers are compared as well
    // as the contexts.
    const bool samePixels = source == target || (targetPixels && targetPixels == BitmapContextGetData(source));
    if (!samePixels)
      m_image = BitmapContextCreateImageOverPixels(source);
    // Reached for shared pixels, and also as a fallback when no image over the pixels could be
    // made.
    if (!m_image)
      m_image = BitmapContextCreateImage(source);
  }
  ~CSnapshot() { ImageRelease(m_image); }
  CSnapshot(const CSnapshot&) = delete;
  CSnapshot& operator=(const CSnapshot&) = delete;

  // Null when the bitmap has no context; DrawImagePart then draws nothing. The image is released
  // with the snapshot, so it must not be kept beyond it.
  ImageRef Get() const { return m_image; }

private:
  ImageRef m_image = nullptr;
};

} // namespace

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size)
{
  if (!m_context)
    return;
  // A named local, so the image lives until the draw below has finished.
  const CSnapshot snapshot(bitmap, m_context);
  DrawImagePart(snapshot.Get(), Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawBitmapWithAlpha(const IBitmap& bitmap, const Core::C2DPoint& source,
                                       const Core::C2DPoint& destination, const Core::C2DSize& size,
                                       std::uint8_t alpha)
{
  if (!m_context)
    return;
  const CSnapshot snapshot(bitmap, m_context);
  DrawImagePartWithAlpha(snapshot.Get(), Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size),
                         alpha);
}

void CDrawSurface::StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                 const Core::C2DRectangle& destination)
{
  if (!m_context)
    return;
  const CSnapshot snapshot(bitmap, m_context);
  DrawImagePart(snapshot.Get(), source, destination);
}

// Draws the full image at the size the layer reports, which need not be the image's pixel size; it
// is scaled if they differ.
void CDrawSurface::DrawLayer(const IImage& layer, const Core::C2DPoint& position)
{
  ImageRef image = layer.GetNativeImage();
  if (!m_context || !image)
    return;
  const Core::C2DSize size = layer.GetSize();
  ContextSaveGState(m_context);
  ContextTranslateCTM(m_context, 0, static_cast<double>(position.y) + size.height);
  ContextScaleCTM(m_context, 1, -1);
  ContextDrawImage(m_context, RectMake(position.x, 0, size.width, size.height), image);
  ContextRestoreGState(m_context);
}

void CDrawSurface::DrawLayerWithAlpha(const IImage& layer, const Core::C2DPoint& position, std::uint8_t alpha)
{
  SaveState();
  if (m_context)
    ContextSetAlpha(m_context, alpha / 255.0);
  DrawLayer(layer, position);
  RestoreState();
}

void CDrawSurface::StretchLayer(const IImage& layer, const Core::C2DRectangle& destination)
{
  ImageRef image = layer.GetNativeImage();
  if (m_context && image)
    ContextDrawImage(m_context, ToRect(destination), image);
}

// The caller owns the line and must release it. Its colour is fixed here, so a later SetColor does
// not change a line already made.
LineRef CDrawSurface::CreateLine(const char* text) const
{
  if (!m_context || !text || !m_font)
    return nullptr;
  FontRef font = m_font->GetNativeFont();
  if (!font)
    return nullptr;
  const Color color{Component(m_color.red), Component(m_color.green), Component(m_color.blue), 1.0};
  return LineCreateWithText(text, font, color, m_font->GetUnderline());
}

// Uses the context and the font unchecked: callers come here after CreateLine has returned a line,
// which requires both.
void CDrawSurface::ApplyTextAntialiasing()
{
  ContextSetShouldAntialias(m_context, m_font->GetQuality() != kNonAntialiasedQuality);
}

// The position is the top left corner of the text's box, not its baseline.
void CDrawSurface::DrawText(const char* text, const Core::C2DPoint& position)
{
  LineRef line = CreateLine(text);
  if (!line)
    return;
  double ascent = 0.0, descent = 0.0;
  const double width = LineGetTypographicBounds(line, &ascent, &descent, nullptr);
  // The background goes down before the text, in the current fill colour and with the same box
  // that MeasureText reports.
  if (!m_transparentBackground)
    FillRectangle(Core::C2DRectangle(position, Core::C2DSize(Ceiling(width), Ceiling(ascent + descent))));
  // Not restored: the switch stays for what is drawn next, until a restore.
  ApplyTextAntialiasing();
  // The baseline lies one ascent below the top: y 10 with an ascent of 9.5 gives 19.5.
  ContextSetTextPosition(m_context, position.x, position.y + ascent);
  LineDraw(line, m_context);
  LineRelease(line);
}

// Draws one line aligned within the rectangle, following the font's escapement. It finds the
// unrotated box that fits once turned, moves and rotates the space so that this box starts at (0,
// 0), then aligns the text in it as if it were horizontal. Formats that are not single line draw
// nothing.
void CDrawSurface::DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format)
{
  if (!format.IsSingleLine())
    return;
  LineRef line = CreateLine(text);
  if (!line)
    return;
  double ascent = 0.0, descent = 0.0;
  const double textWidth = LineGetTypographicBounds(line, &ascent, &descent, nullptr);
  // Filled before the space is moved and turned, so the background is the upright rectangle
  // whatever the text's angle.
  if (!m_transparentBackground)
    FillRectangle(rectangle);
  ContextSaveGState(m_context);
  ContextTranslateCTM(m_context, rectangle.x, rectangle.y);
  const double w = rectangle.width, h = rectangle.height;
  // Without an escapement the box is the rectangle itself.
  double boxWidth = w, boxHeight = h;
  double e = 0.0, c = 1.0, s = 0.0;
  if (Escapement(m_font, e, c, s))
  {
    // The box solves c * boxWidth + s * boxHeight = w and s * boxWidth + c * boxHeight = h. At 90
    // degrees a rectangle of 100 by 20 gives boxWidth 20 and boxHeight 100. The divisor c * c - s
    // * s approaches zero where c and s are equal, hence the separate case.
    if (std::fabs(c - s) >= 1e-6)
    {
      // The largest box that, rotated, fits the rectangle.
      boxWidth = (c * w - h * s) / (c * c - s * s);
      boxHeight = (c * h - w * s) / (c * c - s * s);
    }
    else
    {
      // About 45 degrees, where that box degenerates: the line's own ink.
      boxHeight = LineGetImageBounds(line, m_context).size.height;
      // With c equal to s the height equation becomes h = c * (boxWidth + boxHeight), solved here
      // for the width.
      boxWidth = h / c - boxHeight;
    }
    // Brings small negative angles into the range of the cases below: -90 becomes 270.
    const double r = std::fmod(e + 360.0, 360.0);
    // Where the box's own top left corner must go so that the turned box lies in the rectangle. At
    // 90 degrees the text runs upwards, so the corner goes to the bottom left, (0, h); at 270 it
    // runs downwards from the top right, (w, 0).
    double tx = 0.0, ty = 0.0;
    if (r <= 90.0)
      ty = s * boxWidth;
    else if (r <= 180.0)
      tx = c * boxWidth, ty = h;
    else if (r <= 270.0)
      tx = w, ty = h - s * boxWidth;
    else if (r <= 360.0)
      tx = w - c * boxWidth;
    ContextTranslateCTM(m_context, tx, ty);
    // Negated because a positive angle turns clockwise when y points down, while the escapement
    // counts anticlockwise.
    ContextRotateCTM(m_context, -e * kRadiansPerDegree);
  }
  // Centres ascent and descent together. With boxHeight 20, ascent 9 and descent 3 the baseline is
  // 4 + 9 = 13; top alignment gives 9 and bottom alignment 17.
  double baseline = (boxHeight - ascent - descent) * 0.5 + ascent;
  if (format.vAlign == Core::Align::kVAlignTop)
    baseline = ascent;
  else if (format.vAlign == Core::Align::kVAlignBottom)
    baseline = boxHeight - descent;
  // Text wider than the box gives a negative offset, so centred text sticks out equally on both
  // sides and right-aligned text on the left.
  double offset = (boxWidth - textWidth) * 0.5;
  if (format.hAlign == Core::Align::kHAlignLeft)
    offset = 0.0;
  else if (format.hAlign == Core::Align::kHAlignRight)
    offset = boxWidth - textWidth;
  // Comes after the rotation, so offset and baseline are measured along the turned axes.
  ContextTranslateCTM(m_context, offset, baseline);
  ApplyTextAntialiasing();
  ContextSetTextPosition(m_context, 0, 0);
  LineDraw(line, m_context);
  // Undoes the moves, the rotation and the antialiasing switch together.
  ContextRestoreGState(m_context);
  LineRelease(line);
}

// The surface owns the clone and deletes it at the next SetFont or on destruction; the caller
// keeps its own font.
void CDrawSurface::SetFont(const IFont& font)
{
  font.GetNativeFont();
  // Cloned first: the font may be the surface's own.
  IFont* clone = font.Clone();
  delete m_font;
  m_font = clone;
}

Core::C2DSize CDrawSurface::MeasureText(const char* text)
{
  LineRef line = CreateLine(text);
  if (!line)
    return Core::C2DSize();
  double ascent = 0.0, descent = 0.0;
  const double width = LineGetTypographicBounds(line, &ascent, &descent, nullptr);
  LineRelease(line);
  return Core::C2DSize(Ceiling(width), Ceiling(ascent + descent));
}

// The upright box around the rotated text: 100 by 20 at 90 degrees becomes 20 by 100. The input is
// the already rounded-up size from MeasureText.
Core::C2DSize CDrawSurface::GetTextExtent(const char* text)
{
  const Core::C2DSize extent = MeasureText(text);
  double e = 0.0, c = 1.0, s = 0.0;
  if (!Escapement(m_font, e, c, s))
    return extent;
  const double w = extent.width, h = extent.height;
  return Core::C2DSize(SaturatingInt(w * c + h * s + 0.5), SaturatingInt(w * s + h * c + 0.5));
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text, const CTextFormat& format, int /*width*/)
{
  // The width is ignored because lines are not wrapped. Other formats measure (0, 0), in line with
  // DrawTextInRect drawing nothing for them.
  return format.IsSingleLine() ? GetTextExtent(text) : Core::C2DSize();
}

void CDrawSurface::Translate(const Core::C2DPoint& offset)
{
  if (m_context)
    ContextTranslateCTM(m_context, offset.x, offset.y);
}

Core::C2DPoint CDrawSurface::GetOrigin()
{
  if (!m_context)
    return Core::C2DPoint();
  const AffineTransform ctm = ContextGetCTM(m_context);
  // The negated translation: after Translate by (10, 5) on an untransformed context the answer is
  // (-10, -5).
  return Core::C2DPoint(-SaturatingInt(ctm.tx + 0.5), -SaturatingInt(ctm.ty + 0.5));
}

Core::C2DRectangle CDrawSurface::GetClipRect()
{
  if (!m_context)
    return Core::C2DRectangle();
  const Rect clip = ContextGetClipBoundingBox(m_context);
  return Core::C2DRectangle(SaturatingInt(clip.origin.x), SaturatingInt(clip.origin.y),
                            SaturatingInt(clip.size.width + 0.5), SaturatingInt(clip.size.height + 0.5));
}

void CDrawSurface::ClipToRect(const Core::C2DRectangle& rectangle)
{
  if (m_context)
    ContextClipToRect(m_context, ToRect(rectangle));
}

void CDrawSurface::SaveState()
{
  if (!m_context)
    return;
  ContextSaveGState(m_context);
  // The context's own save does not cover m_color, so without this text drawn after a restore
  // would keep the inner colour. The font and the background mode are not saved.
  m_colorStack.push_back(m_color);
}

void CDrawSurface::RestoreState()
{
  if (!m_context)
    return;
  ContextRestoreGState(m_context);
  // With no saved colour m_color stays as it is.
  if (m_colorStack.empty())
    return;
  m_color = m_colorStack.back();
  m_colorStack.pop_back();
}

IBitmap* CDrawSurface::GetBitmap()
{
  // Shares the const version's lookup, so both overloads return the same adapter.
  return const_cast<IBitmap*>(static_cast<const CDrawSurface*>(this)->GetBitmap());
}

// Null unless the context is a bitmap context. The surface owns the adapter and reuses it between
// calls, so the pointer holds until Detach or destruction.
const IBitmap* CDrawSurface::GetBitmap() const
{
  if (!GetBitmapContext(m_context))
    return nullptr;
  // The adapter borrows: it never releases the surface's context.
  if (!m_adapter)
    m_adapter = new CBitmapAdapter(m_context);
  else if (m_adapter->GetNativeContext() != m_context)
    m_adapter->SetNativeContext(m_context);
  return m_adapter;
}

} // namespace Tessel::Graphics
