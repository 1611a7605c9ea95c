/*
 * Draws filled rectangles, stroked line segments and images through cairo into pixel memory that
 * the caller provides. CreateContext checks that memory and either wraps it directly as a cairo
 * surface (ARGB32) or gives the context a surface of its own, a shadow of the caller's pixels.
 * Each drawing call sets cairo's matrix from the context's state, works out the device box it
 * touches, and draws between BeginDrawing and EndDrawing, which for a shadowed context copy that
 * box in and back out. Colours, alpha, line width and the CTM live in the context's state, while
 * the clip lives in cairo alone, so saving and restoring must move both stacks together.
 */
#include "platform/gfx/Context.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/gfx/Log.h"
#include "platform/gfx/Objects.h"

namespace Tessel::Platform::Gfx {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "32-bit pixels are cairo's native words, which the formats fix as little-endian");

namespace {

bool IsFinite(const Rect& r)
{
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height);
}

// Turns a negative size into the same area with a positive one: x 10 with width -4 becomes x 6
// with width 4. Image drawing needs this, since a negative size would otherwise mirror the image
// through its scale factors.
Rect Standardized(Rect r)
{
  if (r.size.width < 0)
  {
    r.origin.x += r.size.width;
    r.size.width = -r.size.width;
  }
  if (r.size.height < 0)
  {
    r.origin.y += r.size.height;
    r.size.height = -r.size.height;
  }
  return r;
}

Color MakeColor(double red, double green, double blue, double alpha)
{
  return Color{Clamp01(red), Clamp01(green), Clamp01(blue), Clamp01(alpha)};
}

// An image-to-device matrix that maps pixels onto pixels one to one (an
// integer translation, possibly mirrored) needs no filtering.
bool MapsPixelsOntoPixels(const cairo_matrix_t& m)
{
  // The tolerance absorbs rounding left by multiplied transforms. A mirrored axis (-1) still
  // passes through the absolute values, but a quarter turn has xx = 0 and is refused.
  constexpr double kEpsilon = 1e-9;
  auto isWhole = [](double v) { return std::fabs(v - std::round(v)) < kEpsilon; };
  return std::fabs(std::fabs(m.xx) - 1.0) < kEpsilon && std::fabs(std::fabs(m.yy) - 1.0) < kEpsilon &&
         std::fabs(m.xy) < kEpsilon && std::fabs(m.yx) < kEpsilon && isWhole(m.x0) && isWhole(m.y0);
}

// What cairo is given is first cut to a little more than the surface.
constexpr double kBorder = 2.0;

struct Polygon
{
  // Eight is enough: a rectangle under an affine map is a convex shape of four corners, and each
  // of the four cuts can add at most one more.
  Point points[8];
  int count = 0;
};

// Sutherland-Hodgman against one edge: keeps the side where inside(p) holds.
template <class Inside, class Cross>
void CutPolygon(Polygon& polygon, Inside inside, Cross cross)
{
  Polygon kept;
  for (int i = 0; i < polygon.count; ++i)
  {
    const Point& a = polygon.points[i];
    const Point& b = polygon.points[(i + 1) % polygon.count];
    if (inside(a))
      kept.points[kept.count++] = a;
    // The crossing is asked for only when the two ends lie on different sides, so the divisor in
    // atX and atY is not zero. Adding it after the kept corner preserves the order around the
    // outline.
    if (inside(a) != inside(b))
      kept.points[kept.count++] = cross(a, b);
  }
  polygon = kept;
}

// The rectangle in device space, cut to the surface and a small border.
Polygon DevicePolygon(const AffineTransform& m, const Rect& r, int width, int height)
{
  Polygon polygon;
  const Point corners[4] = {{r.origin.x, r.origin.y},
                            {r.origin.x + r.size.width, r.origin.y},
                            {r.origin.x + r.size.width, r.origin.y + r.size.height},
                            {r.origin.x, r.origin.y + r.size.height}};
  for (const Point& corner : corners)
    polygon.points[polygon.count++] = PointApplyAffineTransform(corner, m);
  const double left = -kBorder, top = -kBorder, right = width + kBorder, bottom = height + kBorder;
  auto atX = [](double x) {
    return [x](const Point& a, const Point& b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](const Point& a, const Point& b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  CutPolygon(polygon, [&](const Point& p) { return p.x >= left; }, atX(left));
  CutPolygon(polygon, [&](const Point& p) { return p.x <= right; }, atX(right));
  CutPolygon(polygon, [&](const Point& p) { return p.y >= top; }, atY(top));
  CutPolygon(polygon, [&](const Point& p) { return p.y <= bottom; }, atY(bottom));
  return polygon;
}

// Liang-Barsky: cuts the segment to the box; false when nothing is left.
bool CutSegment(Point& a, Point& b, double left, double top, double right, double bottom)
{
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i)
  {
    // The segment runs parallel to this side, so there is no crossing to divide for: it is either
    // wholly beyond the side or not limited by it.
    if (p[i] == 0.0)
    {
      if (q[i] < 0.0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::fmax(t0, t);
    else
      t1 = std::fmin(t1, t);
  }
  if (t0 > t1)
    return false;
  // Both new ends are measured from the old start, which the next line overwrites.
  const Point start = a;
  a = Point{start.x + t0 * dx, start.y + t0 * dy};
  b = Point{start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

// Replaces cairo's current path. The points are in device space, so the caller sets the identity
// matrix first. The loop needs no separate move, since cairo treats a line without a current point
// as one.
void AddPolygon(cairo_t* cr, const Polygon& polygon)
{
  cairo_new_path(cr);
  for (int i = 0; i < polygon.count; ++i)
    cairo_line_to(cr, polygon.points[i].x, polygon.points[i].y);
  cairo_close_path(cr);
}

// Returns null for a buffer, size or row length it cannot use. The context borrows data and does
// not free it, so the buffer must outlive the context.
ContextRef CreateContext(const char* function, void* data, size_t width, size_t height, size_t bytesPerRow,
                         PixelFormat format, size_t bytesPerPixel, bool isBitmap)
{
  if (IsNull(data, function, "buffer"))
    return nullptr;
  if (width == 0 || height == 0 || width > kMaxContextSide || height > kMaxContextSide)
  {
    LogMessage("%s: a size of %zu x %zu pixels is outside 1 to %zu", function, width, height, kMaxContextSide);
    return nullptr;
  }
  const size_t minimumRow = width * bytesPerPixel;
  // Zero asks for tightly packed rows: 100 pixels of 3 bytes give 300.
  if (bytesPerRow == 0)
    bytesPerRow = minimumRow;
  if (bytesPerRow < minimumRow)
  {
    LogMessage("%s: rows of %zu bytes cannot hold %zu pixels", function, bytesPerRow, width);
    return nullptr;
  }
  // cairo takes the row length as an int, and the division (height is not 0 here) checks that rows
  // times bytes fits size_t without computing a product that could overflow.
  if (bytesPerRow > static_cast<size_t>(INT_MAX) || bytesPerRow > SIZE_MAX / height)
  {
    LogMessage("%s: a buffer of %zu rows of %zu bytes is too large", function, height, bytesPerRow);
    return nullptr;
  }
  const bool direct = format == PixelFormat::ARGB32;
  // cairo reads and writes these pixels as 32-bit words in the caller's own memory, so both the
  // start and each row must be aligned: for 100 pixels, rows of 400 or 404 bytes pass and 402 are
  // refused. Shadowed formats are copied and have no such limit.
  if (direct && (bytesPerRow % 4 != 0 || reinterpret_cast<uintptr_t>(data) % 4 != 0))
  {
    LogMessage("%s: 32-bit pixels need 4-byte aligned rows", function);
    return nullptr;
  }

  cairo_surface_t* surface =
    direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32,
                                                 static_cast<int>(width), static_cast<int>(height),
                                                 static_cast<int>(bytesPerRow))
           : CreateImageSurface(static_cast<int>(width), static_cast<int>(height));
  if (!surface)
    return nullptr;
  // cairo reports a failed creation as a surface in an error state, not as null, so this test is
  // needed besides the one above.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    LogMessage("%s: %s", function, cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto* context = new Context;
  context->data = static_cast<unsigned char*>(data);
  context->width = static_cast<int>(width);
  context->height = static_cast<int>(height);
  context->bytesPerRow = bytesPerRow;
  context->format = format;
  context->isBitmap = isBitmap;
  context->surface = surface;
  context->shadowed = !direct;
  context->cr = cairo_create(surface);
  return context;
}

} // namespace

// Only the cairo objects go; the pixel memory remains the caller's.
Context::~Context()
{
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// User space has y up and cairo's device space has y down, so the flip comes after the CTM. With
// an identity CTM and a height of 100, user point (10, 30) lands at (10, 70).
AffineTransform Context::DeviceMatrix() const
{
  return AffineTransformConcat(state.ctm, AffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, static_cast<double>(height)});
}

// Called before drawing, since the CTM setters do not touch cairo and drawing calls leave other
// matrices behind. False means nothing can be drawn: cairo given a matrix without an inverse
// enters an error state that sticks, and every later call on it would be ignored. A scale of 0
// therefore just draws nothing until the CTM is changed.
bool Context::ApplyCTM()
{
  const AffineTransform m = DeviceMatrix();
  const double determinant = m.a * m.d - m.b * m.c;
  if (!std::isfinite(determinant) || determinant == 0.0 || !std::isfinite(m.tx) || !std::isfinite(m.ty))
    return false;
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &matrix);
  return true;
}

// Uses the matrix cairo has at the moment, so it must be called while that is the one the
// coordinates belong to. All four corners are mapped because under a rotation any of them can be
// the outermost.
DeviceBox Context::DeviceBoxOf(double ux0, double uy0, double ux1, double uy1, int margin) const
{
  Point corners[4] = {{ux0, uy0}, {ux1, uy0}, {ux0, uy1}, {ux1, uy1}};
  for (Point& p : corners)
    cairo_user_to_device(cr, &p.x, &p.y);
  return BoxAround(corners, 4, margin);
}

DeviceBox Context::BoxAround(const Point* points, int count, int margin) const
{
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (int i = 0; i < count; ++i)
  {
    minX = std::fmin(minX, points[i].x);
    maxX = std::fmax(maxX, points[i].x);
    minY = std::fmin(minY, points[i].y);
    maxY = std::fmax(maxY, points[i].y);
  }
  // Clamped in floating point first: far-away user coordinates must not
  // overflow the integer conversion.
  auto cut = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  // The box is half-open and stays within the surface. With margin 1, x from 3.2 to 7.5 gives 2 to
  // 9. Points wholly off one side clamp to the same edge, which makes the box empty.
  DeviceBox box;
  box.x0 = cut(std::floor(minX) - margin, width);
  box.y0 = cut(std::floor(minY) - margin, height);
  box.x1 = cut(std::ceil(maxX) + margin, width);
  box.y1 = cut(std::ceil(maxY) + margin, height);
  return box;
}

// For a shadowed context, fetches the caller's current pixels within the box, so that blending and
// antialiased edges mix with what is really there. EndDrawing must follow with the same box.
void Context::BeginDrawing(const DeviceBox& box)
{
  if (!shadowed)
  {
    cairo_surface_mark_dirty(surface); // the caller may have written pixels since the last call
    return;
  }
  if (box.x0 >= box.x1 || box.y0 >= box.y1)
    return;
  // cairo must finish its own work before its pixels are written directly, and be told afterwards
  // which ones changed.
  cairo_surface_flush(surface);
  PullPixels(format, data, bytesPerRow, cairo_image_surface_get_data(surface),
             static_cast<size_t>(cairo_image_surface_get_stride(surface)), box.x0, box.y0, box.x1, box.y1);
  cairo_surface_mark_dirty_rectangle(surface, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

// The flush serves both kinds of context: a direct one draws into the caller's memory, which must
// be up to date when the call returns. A shadowed one writes back just the box; pixels outside it
// were not fetched and may be older than the caller's.
void Context::EndDrawing(const DeviceBox& box)
{
  cairo_surface_flush(surface);
  if (!shadowed || box.x0 >= box.x1 || box.y0 >= box.y1)
    return;
  PushPixels(format, data, bytesPerRow, cairo_image_surface_get_data(surface),
             static_cast<size_t>(cairo_image_surface_get_stride(surface)), box.x0, box.y0, box.x1, box.y1);
}

// True, with a message, when the pointer is null. Callers put it first in their conditions so that
// nothing after it reads through the pointer.
bool IsNull(const void* pointer, const char* function, const char* what)
{
  if (pointer)
    return false;
  LogMessage("%s: null %s", function, what);
  return true;
}

// A format is accepted only if colour space, bits and bitmap info all match one row exactly. RGB
// with 8 bits, for one, is 3 bytes a pixel with kImageAlphaNone but 4 with the little-endian
// premultiplied info. Other combinations are logged and give null.
ContextRef BitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                               size_t bytesPerRow, ColorSpace space, uint32_t bitmapInfo)
{
  struct Layout
  {
    ColorSpace space;
    size_t bitsPerComponent;
    uint32_t bitmapInfo;
    PixelFormat format;
    size_t bytesPerPixel;
  };
  static const Layout layouts[] = {
    {ColorSpace::DeviceGray, 8, kImageAlphaNone, PixelFormat::Grey8, 1},
    {ColorSpace::DeviceRGB, 5, kBitmapByteOrder16Little | kImageAlphaNoneSkipFirst, PixelFormat::X1RGB5, 2},
    {ColorSpace::DeviceRGB, 8, kImageAlphaNone, PixelFormat::BGR24, 3},
    {ColorSpace::DeviceRGB, 8, kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst, PixelFormat::ARGB32, 4},
  };
  for (const Layout& layout : layouts)
  {
    if (layout.space != space || layout.bitsPerComponent != bitsPerComponent || layout.bitmapInfo != bitmapInfo)
      continue;
    ContextRef context = CreateContext("BitmapContextCreate", data, width, height, bytesPerRow, layout.format,
                                       layout.bytesPerPixel, true);
    if (context)
    {
      // Kept only for the getters; drawing goes by the pixel format.
      context->bitsPerComponent = bitsPerComponent;
      context->bitmapInfo = bitmapInfo;
    }
    return context;
  }
  LogMessage("BitmapContextCreate: no %s format of %zu bits per component with bitmap info 0x%x",
             space == ColorSpace::DeviceGray ? "grey" : "RGB", bitsPerComponent, bitmapInfo);
  return nullptr;
}

// Such a context always wraps the caller's memory directly. Not being a bitmap context, it gives
// null or 0 from the BitmapContext getters and no image of its pixels.
ContextRef WindowContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow)
{
  return CreateContext("WindowContextCreate", data, width, height, bytesPerRow, PixelFormat::ARGB32, 4, false);
}

ContextRef ContextRetain(ContextRef context)
{
  return RetainObject(context);
}

void ContextRelease(ContextRef context)
{
  ReleaseObject(context);
}

namespace {

// A null context is logged, but a window context quietly gives null, so asking whether a context
// is a bitmap one leaves no message for it.
ContextRef BitmapOrNull(ContextRef context, const char* function)
{
  if (IsNull(context, function, "context"))
    return nullptr;
  return context->isBitmap ? context : nullptr;
}

} // namespace

bool ContextIsBitmapContext(ContextRef context)
{
  return BitmapOrNull(context, "ContextIsBitmapContext") != nullptr;
}

void* BitmapContextGetData(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetData");
  return bitmap ? bitmap->data : nullptr;
}

size_t BitmapContextGetWidth(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetWidth");
  return bitmap ? static_cast<size_t>(bitmap->width) : 0;
}

size_t BitmapContextGetHeight(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetHeight");
  return bitmap ? static_cast<size_t>(bitmap->height) : 0;
}

size_t BitmapContextGetBitsPerComponent(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetBitsPerComponent");
  return bitmap ? bitmap->bitsPerComponent : 0;
}

size_t BitmapContextGetBitsPerPixel(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetBitsPerPixel");
  if (!bitmap)
    return 0;
  // Taken from the format, since components do not fill the pixel in each one: three of 5 bits
  // make 15, stored in 16.
  switch (bitmap->format)
  {
  case PixelFormat::Grey8: return 8;
  case PixelFormat::X1RGB5: return 16;
  case PixelFormat::BGR24: return 24;
  case PixelFormat::ARGB32: return 32;
  }
  return 0;
}

size_t BitmapContextGetBytesPerRow(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetBytesPerRow");
  return bitmap ? bitmap->bytesPerRow : 0;
}

uint32_t BitmapContextGetBitmapInfo(ContextRef context)
{
  ContextRef bitmap = BitmapOrNull(context, "BitmapContextGetBitmapInfo");
  return bitmap ? bitmap->bitmapInfo : 0;
}

// Makes a copy, so later drawing does not change the image.
ImageRef BitmapContextCreateImage(ContextRef context)
{
  if (IsNull(context, "BitmapContextCreateImage", "context"))
    return nullptr;
  if (!context->isBitmap)
  {
    LogMessage("BitmapContextCreateImage: not a bitmap context");
    return nullptr;
  }
  cairo_surface_t* pixels = CreateImageSurface(context->width, context->height);
  if (!pixels)
    return nullptr;
  unsigned char* target = cairo_image_surface_get_data(pixels);
  const size_t targetRow = static_cast<size_t>(cairo_image_surface_get_stride(pixels));
  if (context->shadowed)
  {
    // Reads the caller's buffer, not the context's surface, which is only brought up to date
    // within the boxes drawn so far.
    PullPixels(context->format, context->data, context->bytesPerRow, target, targetRow, 0, 0, context->width,
               context->height);
  }
  else
  {
    cairo_surface_flush(context->surface);
    // Copied row by row because the two row lengths may differ; only the pixels are taken (400
    // bytes for 100 of them), not any padding.
    for (int y = 0; y < context->height; ++y)
      std::memcpy(target + y * targetRow, context->data + y * context->bytesPerRow, context->width * 4u);
  }
  cairo_surface_mark_dirty(pixels);
  return new Image(pixels, static_cast<int>(BitmapContextGetBitsPerPixel(context)));
}

// Shares the pixels instead of copying them, so the image shows later changes. Only a direct
// bitmap context can do this: a shadowed one's surface does not follow the caller's buffer, and
// gives null.
ImageRef BitmapContextCreateImageOverPixels(ContextRef context)
{
  if (IsNull(context, "BitmapContextCreateImageOverPixels", "context") || !context->isBitmap || context->shadowed)
    return nullptr;
  // The caller may have written pixels since the last call.
  cairo_surface_mark_dirty(context->surface);
  // The extra reference lets the surface outlast the context, but the caller's buffer under it
  // must still live as long as the image.
  return new Image(cairo_surface_reference(context->surface), static_cast<int>(BitmapContextGetBitsPerPixel(context)));
}

void ContextSaveGState(ContextRef context)
{
  if (IsNull(context, "ContextSaveGState", "context"))
    return;
  // Our state holds the CTM, colours and widths, and cairo's holds the clip; each push here is
  // paired with a cairo_save. The text matrix is in neither, so a restore does not bring it back.
  context->saved.push_back(context->state);
  cairo_save(context->cr);
}

void ContextRestoreGState(ContextRef context)
{
  if (IsNull(context, "ContextRestoreGState", "context"))
    return;
  // Besides having nothing to take from the stack, a cairo_restore without its cairo_save would
  // put cairo into a lasting error state.
  if (context->saved.empty())
  {
    LogMessage("ContextRestoreGState: no saved state to restore");
    return;
  }
  context->state = context->saved.back();
  context->saved.pop_back();
  cairo_restore(context->cr);
}

void ContextTranslateCTM(ContextRef context, double tx, double ty)
{
  ContextConcatCTM(context, AffineTransform{1.0, 0.0, 0.0, 1.0, tx, ty});
}

void ContextScaleCTM(ContextRef context, double sx, double sy)
{
  ContextConcatCTM(context, AffineTransform{sx, 0.0, 0.0, sy, 0.0, 0.0});
}

// A positive angle turns counterclockwise in y-up space: a quarter turn takes (1, 0) to (0, 1).
void ContextRotateCTM(ContextRef context, double radians)
{
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  ContextConcatCTM(context, AffineTransform{c, s, -s, c, 0.0, 0.0});
}

void ContextConcatCTM(ContextRef context, const AffineTransform& transform)
{
  if (IsNull(context, "ContextConcatCTM", "context"))
    return;
  // The new transform applies before those already there. After a translation by 10 and then a
  // scale by 2, x = 3 becomes 6 and then 16. A transform without an inverse is stored too, and is
  // noticed only by ApplyCTM.
  context->state.ctm = AffineTransformConcat(transform, context->state.ctm);
}

AffineTransform ContextGetCTM(ContextRef context)
{
  if (IsNull(context, "ContextGetCTM", "context"))
    return AffineTransform{};
  return context->state.ctm;
}

void ContextSetRGBStrokeColor(ContextRef context, double red, double green, double blue, double alpha)
{
  if (!IsNull(context, "ContextSetRGBStrokeColor", "context"))
    context->state.stroke = MakeColor(red, green, blue, alpha);
}

void ContextSetRGBFillColor(ContextRef context, double red, double green, double blue, double alpha)
{
  if (!IsNull(context, "ContextSetRGBFillColor", "context"))
    context->state.fill = MakeColor(red, green, blue, alpha);
}

void ContextSetAlpha(ContextRef context, double alpha)
{
  if (!IsNull(context, "ContextSetAlpha", "context"))
    context->state.alpha = Clamp01(alpha);
}

void ContextSetLineWidth(ContextRef context, double width)
{
  if (IsNull(context, "ContextSetLineWidth", "context"))
    return;
  // Written as a negated comparison so that NaN is refused as well. The former width stays in
  // force.
  if (!(width >= 0.0) || !std::isfinite(width))
  {
    LogMessage("ContextSetLineWidth: a width of %g is refused", width);
    return;
  }
  context->state.lineWidth = width;
}

void ContextSetShouldAntialias(ContextRef context, bool shouldAntialias)
{
  if (!IsNull(context, "ContextSetShouldAntialias", "context"))
    context->state.antialias = shouldAntialias;
}

void ContextSetTextMatrix(ContextRef context, const AffineTransform& matrix)
{
  if (!IsNull(context, "ContextSetTextMatrix", "context"))
    context->textMatrix = matrix;
}

AffineTransform ContextGetTextMatrix(ContextRef context)
{
  if (IsNull(context, "ContextGetTextMatrix", "context"))
    return AffineTransform{};
  return context->textMatrix;
}

void ContextSetTextPosition(ContextRef context, double x, double y)
{
  if (IsNull(context, "ContextSetTextPosition", "context"))
    return;
  // The position is the translation part of the text matrix, so its scale and rotation stay as
  // set.
  context->textMatrix.tx = x;
  context->textMatrix.ty = y;
}

Point ContextGetTextPosition(ContextRef context)
{
  if (IsNull(context, "ContextGetTextPosition", "context"))
    return Point{};
  return Point{context->textMatrix.tx, context->textMatrix.ty};
}

// Points are taken in pairs, each its own segment: 0 with 1, 2 with 3. An odd last point is
// ignored, so five points make two segments.
void ContextStrokeLineSegments(ContextRef context, const Point* points, size_t count)
{
  if (IsNull(context, "ContextStrokeLineSegments", "context") || count < 2 ||
      IsNull(points, "ContextStrokeLineSegments", "points") || !context->ApplyCTM())
    return;
  cairo_t* cr = context->cr;
  const GState& s = context->state;
  // Segments are cut in device space to the surface grown by the pen, so that
  // the caps beyond the cut stay outside.
  const AffineTransform m = context->DeviceMatrix();
  // The root of the summed squares is never less than the most the matrix stretches any direction,
  // so this covers half the pen's width on the device. A width of 4 under an identity CTM gives 4
  // * 1.414 / 2 + 2, about 4.83.
  const double pen =
    std::fmin(s.lineWidth * std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d) / 2 + kBorder, kFarthest);
  cairo_new_path(cr);
  for (size_t i = 0; i + 1 < count; i += 2)
  {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i + 1].x) ||
        !std::isfinite(points[i + 1].y))
    {
      LogMessage("ContextStrokeLineSegments: segment %zu is not finite", i / 2);
      // One bad segment drops the whole call, and the path gathered so far is cleared with it.
      cairo_new_path(cr);
      return;
    }
    Point a = PointApplyAffineTransform(points[i], m);
    Point b = PointApplyAffineTransform(points[i + 1], m);
    if (!CutSegment(a, b, -pen, -pen, context->width + pen, context->height + pen))
      continue;
    // The cut ends return to user space because cairo applies the pen under the CTM: an uneven
    // scale must widen the line unevenly too.
    cairo_device_to_user(cr, &a.x, &a.y);
    cairo_device_to_user(cr, &b.x, &b.y);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_set_line_width(cr, s.lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_antialias(cr, context->Antialias());
  cairo_set_source_rgba(cr, s.stroke.red, s.stroke.green, s.stroke.blue, s.stroke.alpha * s.alpha);
  double x0, y0, x1, y1;
  // Depends on the path, width and cap set above. The extents are in user space, so DeviceBoxOf
  // must run while the CTM is still cairo's matrix.
  cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  const DeviceBox box = context->DeviceBoxOf(x0, y0, x1, y1, 1);
  context->BeginDrawing(box);
  cairo_stroke(cr);
  context->EndDrawing(box);
}

void ContextFillRect(ContextRef context, const Rect& rect)
{
  if (IsNull(context, "ContextFillRect", "context"))
    return;
  if (!IsFinite(rect))
  {
    LogMessage("ContextFillRect: the rectangle is not finite");
    return;
  }
  if (!context->ApplyCTM())
    return;
  // A negative width or height needs no correcting here, since the corners enclose the same area.
  // Fewer than three points means that none of it is near the surface.
  const Polygon polygon = DevicePolygon(context->DeviceMatrix(), rect, context->width, context->height);
  if (polygon.count < 3)
    return;
  cairo_t* cr = context->cr;
  const GState& s = context->state;
  // The polygon is already in device space, and the CTM must not be applied to it twice.
  cairo_identity_matrix(cr);
  AddPolygon(cr, polygon);
  cairo_set_antialias(cr, context->Antialias());
  // The global alpha multiplies the colour's own: 0.5 and 0.5 paint at 0.25.
  cairo_set_source_rgba(cr, s.fill.red, s.fill.green, s.fill.blue, s.fill.alpha * s.alpha);
  const DeviceBox box = context->BoxAround(polygon.points, polygon.count, 1);
  context->BeginDrawing(box);
  cairo_fill(cr);
  context->EndDrawing(box);
}

// Intersects with the clip in force, so it can only shrink it; ContextRestoreGState is the way
// back to a larger one.
void ContextClipToRect(ContextRef context, const Rect& rect)
{
  if (IsNull(context, "ContextClipToRect", "context"))
    return;
  cairo_t* cr = context->cr;
  if (!IsFinite(rect))
    LogMessage("ContextClipToRect: the rectangle is not finite; the clip becomes empty");
  // Stays without points when the rectangle is not finite or the CTM has no inverse. As when the
  // rectangle lies off the surface, the clip then becomes empty; returning early would leave later
  // drawing unclipped.
  Polygon polygon;
  if (IsFinite(rect) && context->ApplyCTM())
    polygon = DevicePolygon(context->DeviceMatrix(), rect, context->width, context->height);
  cairo_identity_matrix(cr);
  if (polygon.count >= 3)
  {
    AddPolygon(cr, polygon);
  }
  else
  {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 0, 0);
  }
  cairo_set_antialias(cr, context->Antialias());
  cairo_clip(cr);
}

// The box is in user space, because ApplyCTM has set the matrix that cairo answers in; under a
// rotation it is the upright box around the clip. An empty clip or a CTM without an inverse gives
// an empty rectangle.
Rect ContextGetClipBoundingBox(ContextRef context)
{
  if (IsNull(context, "ContextGetClipBoundingBox", "context") || !context->ApplyCTM())
    return Rect{};
  double x0, y0, x1, y1;
  cairo_clip_extents(context->cr, &x0, &y0, &x1, &y1);
  if (!(x1 > x0) || !(y1 > y0))
    return Rect{};
  return RectMake(x0, y0, x1 - x0, y1 - y0);
}

namespace {

bool ReachesTooFar(const Rect& r, const AffineTransform& deviceMatrix)
{
  for (const Point& corner : {r.origin, Point{r.origin.x + r.size.width, r.origin.y + r.size.height}})
  {
    const Point p = PointApplyAffineTransform(corner, deviceMatrix);
    if (std::fabs(p.x) > kFarthest || std::fabs(p.y) > kFarthest)
      return true;
  }
  return false;
}

// The image's pixels with only the rows within the clip (and those a filter
// reaches past it) sure to be decoded: a frame of a strip needs no other
// frame decoded. Seen as opaque where every pixel is; null when there are
// none.
cairo_surface_t* PixelsWithinClip(cairo_t* cr, const cairo_matrix_t& imageToDevice, Image& image)
{
  double clipX0, clipY0, clipX1, clipY1;
  cairo_clip_extents(cr, &clipX0, &clipY0, &clipX1, &clipY1);
  // The length of one image row on the device, inverted. Drawn at half height, a pixel spans 2
  // rows, so the reach is 3: a clip from 10.2 to 19.5 in a tall enough image asks for rows 7 to
  // 23. The lower bound keeps the division from reaching zero.
  const double rowsPerPixel = 1.0 / std::fmax(std::hypot(imageToDevice.xy, imageToDevice.yy), 1e-6);
  const double reach = std::ceil(rowsPerPixel) + 1.0;
  const double highest = std::fmax(std::floor(clipY0) - reach, 0.0);
  const double lowest = std::fmin(std::ceil(clipY1) + reach, static_cast<double>(image.height));
  // With nothing of the image in the clip, an empty range of rows is asked for.
  cairo_surface_t* pixels = clipY1 > clipY0 && lowest > highest
                              ? image.PixelsOfRows(static_cast<int>(highest), static_cast<int>(lowest))
                              : image.PixelsOfRows(0, 0);
  if (!pixels)
    return nullptr;
  if (cairo_surface_t* opaque = image.OpaquePixels())
    return opaque;
  return pixels;
}

void SetImageFilter(cairo_pattern_t* pattern, const cairo_matrix_t& imageToDevice)
{
  if (MapsPixelsOntoPixels(imageToDevice))
  {
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  }
  else
  {
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Without this, bilinear filtering would mix the border pixels with the transparency beyond
    // the image.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD); // edges keep their colour when scaled
  }
}

} // namespace

void ContextDrawImage(ContextRef context, const Rect& rect, ImageRef image)
{
  if (IsNull(context, "ContextDrawImage", "context") || IsNull(image, "ContextDrawImage", "image"))
    return;
  if (!IsFinite(rect))
  {
    LogMessage("ContextDrawImage: the rectangle is not finite");
    return;
  }
  const Rect r = Standardized(rect);
  if (r.size.width == 0.0 || r.size.height == 0.0 || !context->ApplyCTM())
    return;
  // The rectangle also sets the image's scale, so it is not cut to the surface as a fill's is; one
  // reaching too far is refused.
  if (ReachesTooFar(r, context->DeviceMatrix()))
  {
    LogMessage("ContextDrawImage: the rectangle reaches too far beyond the context to be drawn");
    return;
  }
  cairo_t* cr = context->cr;
  // Must come before the translation and scale below, since DeviceBoxOf reads cairo's current
  // matrix and these are user coordinates.
  const DeviceBox box = context->DeviceBoxOf(r.origin.x, r.origin.y, r.origin.x + r.size.width,
                                             r.origin.y + r.size.height, 1);
  cairo_save(cr);
  // Puts image row 0 at the rectangle's top edge, with rows running down. A 50 x 20 image in a
  // rectangle at (10, 30) of size 100 x 40 starts at (10, 70) with scales 2 and -2, and its lower
  // edge falls at 70 - 2 * 20 = 30.
  cairo_translate(cr, r.origin.x, r.origin.y + r.size.height);
  cairo_scale(cr, r.size.width / image->width, -r.size.height / image->height);
  cairo_matrix_t imageToDevice;
  cairo_get_matrix(cr, &imageToDevice);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, image->width, image->height);
  cairo_set_antialias(cr, context->Antialias());
  // The paint below would otherwise cover everything in the clip, with the edge colours spread
  // past the image. It also narrows the rows PixelsWithinClip asks for, so it must come first.
  cairo_clip(cr);
  cairo_surface_t* pixels = PixelsWithinClip(cr, imageToDevice, *image);
  if (!pixels)
  {
    cairo_restore(cr);
    return;
  }
  // Set while the image's matrix is in force, which fixes the pixels' place. The filter belongs to
  // the source pattern and so can only be set after it.
  cairo_set_source_surface(cr, pixels, 0, 0);
  SetImageFilter(cairo_get_source(cr), imageToDevice);
  context->BeginDrawing(box);
  cairo_paint_with_alpha(cr, context->state.alpha);
  context->EndDrawing(box);
  // Undoes the image's matrix, clip and source together; the early return above needs the same
  // restore to keep cairo's stack in step with the saved states.
  cairo_restore(cr);
}

} // namespace Tessel::Platform::Gfx
