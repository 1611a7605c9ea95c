#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace Tessel::Platform::Gfx {

// A drawing context over pixels in memory. Reference-counted: the creator
// holds one reference; ContextRelease drops it.
//
// Base space is y-up: memory row 0 is the top row and user y = 0 the bottom
// edge, so callers that want y-down coordinates translate by the height and
// scale y by -1, as they would on the original platform. The context keeps
// its own transformation (CTM) per graphics state and draws through cairo
// with that CTM followed by the device flip; ContextGetCTM answers the CTM
// alone (identity for a new context).
//
// Threads: a context is used by one thread at a time; retain and release may
// come from any thread.
struct Context;
using ContextRef = Context*;

enum class ColorSpace
{
  DeviceGray,
  DeviceRGB,
};

// Bitmap info bits: the alpha kind in the low bits, the byte order above.
enum : uint32_t
{
  kImageAlphaNone = 0,
  kImageAlphaPremultipliedFirst = 2,
  kImageAlphaNoneSkipFirst = 6,
  kBitmapByteOrder16Little = 0x1000,
  kBitmapByteOrder32Little = 0x2000,
};

// The pixel formats of bitmap contexts (colour space, bits per component,
// bitmap info):
//   grey, 8, kImageAlphaNone                  8 bits, one grey byte
//   RGB,  5, 16Little | NoneSkipFirst (0x1006) 16 bits, x1r5g5b5 little-endian
//   RGB,  8, kImageAlphaNone                  24 bits, bytes blue, green, red
//   RGB,  8, 32Little | PremultipliedFirst (0x2002)
//                                              32 bits, 0xAARRGGBB premultiplied
//                                              words in native order
// The grey, 16- and 24-bit formats are drawn through a 32-bit shadow: the
// pixels a call may touch are read from the buffer before the call and
// written back after it, grey as (r + 2g + b) >> 2 and 5-bit fields as c >> 3,
// so pixels written straight into the buffer between calls survive bit for
// bit (the unused top bit of a 16-bit pixel included).
//
// The buffer belongs to the caller, who keeps it alive for the context's
// life; the context never frees it. bytesPerRow 0 asks for the tightest rows;
// otherwise it must hold a row (and be a multiple of 4 for 32 bits, whose
// buffer must be 4-byte aligned). Width and height are 1 to kMaxContextSide
// (as far as cairo's surfaces go). Null, with a logged message, for a null
// buffer, a size out of range, rows too short, a buffer length that
// overflows, or a format outside the table.
constexpr size_t kMaxContextSide = 32767;

ContextRef BitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                               size_t bytesPerRow, ColorSpace space, uint32_t bitmapInfo);

// A context over a window's 32-bit premultiplied 0xAARRGGBB buffer, with the
// same rules for the buffer. It is not a bitmap context: the bitmap queries
// answer 0 or null and it makes no snapshot image.
ContextRef WindowContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow);

// Retain answers its argument. Both ignore null.
ContextRef ContextRetain(ContextRef context);
void ContextRelease(ContextRef context);

// Bitmap queries: 0 or null for a context that is not a bitmap context (and,
// logged, for null).
bool ContextIsBitmapContext(ContextRef context);
void* BitmapContextGetData(ContextRef context);
size_t BitmapContextGetWidth(ContextRef context);
size_t BitmapContextGetHeight(ContextRef context);
size_t BitmapContextGetBitsPerComponent(ContextRef context);
size_t BitmapContextGetBitsPerPixel(ContextRef context);
size_t BitmapContextGetBytesPerRow(ContextRef context);
uint32_t BitmapContextGetBitmapInfo(ContextRef context);

// A copy of the bitmap's pixels as an image reporting the context's depth;
// later drawing does not change it. Null for a context that is not a bitmap
// context (logged).
ImageRef BitmapContextCreateImage(ContextRef context);
// An image over the bitmap's own pixels, for a draw made at once and into
// another context: nothing is copied, so the context's later drawing shows
// in it. Null where BitmapContextCreateImage is, and for a format drawn
// through a shadow (a snapshot serves there).
ImageRef BitmapContextCreateImageOverPixels(ContextRef context);

// Graphics state: CTM, clip, stroke and fill colours, global alpha, line
// width and the antialias switch. The text matrix and text position are not
// part of it. A restore without a save does nothing (logged).
void ContextSaveGState(ContextRef context);
void ContextRestoreGState(ContextRef context);

// Each transformation applies before the current CTM: after TranslateCTM(tx,
// ty) the user point (0, 0) is where (tx, ty) was.
void ContextTranslateCTM(ContextRef context, double tx, double ty);
void ContextScaleCTM(ContextRef context, double sx, double sy);
// Counter-clockwise in y-up space.
void ContextRotateCTM(ContextRef context, double radians);
void ContextConcatCTM(ContextRef context, const AffineTransform& transform);
AffineTransform ContextGetCTM(ContextRef context);

// Components are clamped to [0, 1]. Black at first.
void ContextSetRGBStrokeColor(ContextRef context, double red, double green, double blue, double alpha);
void ContextSetRGBFillColor(ContextRef context, double red, double green, double blue, double alpha);
// Multiplies everything drawn; 1 at first.
void ContextSetAlpha(ContextRef context, double alpha);
// In user-space units; 1 at first. A negative width is refused (logged).
void ContextSetLineWidth(ContextRef context, double width);
// On at first.
void ContextSetShouldAntialias(ContextRef context, bool shouldAntialias);

// Glyph space to user space for text lines; its tx, ty are the text
// position. Identity at first.
void ContextSetTextMatrix(ContextRef context, const AffineTransform& matrix);
AffineTransform ContextGetTextMatrix(ContextRef context);
void ContextSetTextPosition(ContextRef context, double x, double y);
Point ContextGetTextPosition(ContextRef context);

// Strokes the segments (points[0], points[1]), (points[2], points[3]) ...
// with the stroke colour and line width, butt caps; an odd last point is
// ignored.
void ContextStrokeLineSegments(ContextRef context, const Point* points, size_t count);
void ContextFillRect(ContextRef context, const Rect& rect);
// Intersects the clip with the rectangle under the current CTM.
void ContextClipToRect(ContextRef context, const Rect& rect);
// The bounding box of the clip in user space; an empty clip answers a rect
// of zero size.
Rect ContextGetClipBoundingBox(ContextRef context);

// Paths, as on the original platform: one current path per context, not
// part of the graphics state (save and restore keep it). Points are taken
// through the CTM when they are added, so later CTM changes do not move
// them. Filling, stroking and clipping use the path up and end it. A point
// or arc that is not finite or lies beyond what cairo can place (about four
// million device pixels) is refused, logged, and the path stays as it was;
// so is a line or close on a path without a current point (an arc there
// begins a subpath at its start).
void ContextBeginPath(ContextRef context);
void ContextMoveToPoint(ContextRef context, double x, double y);
void ContextAddLineToPoint(ContextRef context, double x, double y);
// A circular arc around (x, y) from startAngle to endAngle (radians, 0 along
// +x), counter-clockwise in y-up space unless clockwise; a line joins the
// current point, if any, to its start. A negative radius is refused. A
// sweep of many turns is drawn as one or two, ending at the same point.
void ContextAddArc(ContextRef context, double x, double y, double radius, double startAngle, double endAngle,
                   bool clockwise);
void ContextClosePath(ContextRef context);
// Fills the path's inside by the non-zero winding rule with the fill colour.
void ContextFillPath(ContextRef context);
// Strokes it with the stroke colour, line width, cap and join.
void ContextStrokePath(ContextRef context);
// Intersects the clip with the path's inside; with no path the clip becomes
// empty.
void ContextClip(ContextRef context);

// Ends of open subpaths and corners of strokes; part of the graphics state.
// Butt and miter at first (ContextStrokeLineSegments always draws butt
// ends).
enum class LineCap
{
  Butt,
  Round,
  Square,
};
enum class LineJoin
{
  Miter,
  Round,
  Bevel,
};
void ContextSetLineCap(ContextRef context, LineCap cap);
void ContextSetLineJoin(ContextRef context, LineJoin join);

// Paints the clip with colours blended along the line from start to end in
// user space; across the line the colour is constant, and beyond either end
// it keeps the end's colour. Stops may come in any order (locations are
// clamped to [0, 1]); none paints nothing. Null stops with a count, or a
// point that is not finite, are refused (logged).
void ContextDrawLinearGradient(ContextRef context, const GradientStop* stops, size_t count, Point start,
                               Point end);

// Draws the image scaled into rect: image row 0 along the rectangle's top
// edge in y-up space (the larger y). A draw whose image pixels land on whole
// device pixels unscaled copies them exactly; other draws filter bilinearly.
void ContextDrawImage(ContextRef context, const Rect& rect, ImageRef image);

} // namespace Tessel::Platform::Gfx
