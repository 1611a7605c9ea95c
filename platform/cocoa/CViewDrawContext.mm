#include "platform/cocoa/CViewDrawContext.h"

#import <AppKit/AppKit.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "platform/cocoa/BackEndCairo.h"
#include "platform/gfx/Log.h"

namespace Tessel::Platform::Cocoa {

namespace {

// The rectangle list of the last drawing, given to the next one: its
// capacity stays, so a drawing allocates none.
std::vector<NSRect>& SpareRects()
{
  static std::vector<NSRect> spare;
  return spare;
}

// A kept context's base state has this translation, which no drawing sees
// (each begins by taking it off): a drawing that leaves a state of its own
// saved leaves another CTM once the drawing's state is restored.
constexpr double kBaseMark = 0.5;

bool IsBaseState(Gfx::ContextRef context)
{
  const Gfx::AffineTransform ctm = Gfx::ContextGetCTM(context);
  return ctm.a == 1 && ctm.b == 0 && ctm.c == 0 && ctm.d == 1 && ctm.tx == kBaseMark && ctm.ty == kBaseMark;
}

} // namespace

struct CViewDrawContext::Image
{
  Image(int w, int h, bool isKept) : width(w), height(h), kept(isKept) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image()
  {
    Gfx::ContextRelease(context);
    if (surface != nullptr)
      cairo_surface_destroy(surface);
    if (device != nullptr)
      cairo_device_destroy(device);
  }

  // The pixels, made like the target's images (shared with the X server
  // where the display allows) or in plain memory without target, and the
  // layer's context over them; false when memory runs out.
  bool Make(cairo_surface_t* target)
  {
    surface = target != nullptr ? cairo_surface_create_similar_image(target, CAIRO_FORMAT_ARGB32, width, height)
                                : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
      return false;
    device = target != nullptr ? cairo_device_reference(cairo_surface_get_device(target)) : nullptr;
    pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    stride = cairo_image_surface_get_stride(surface) / static_cast<int>(sizeof(std::uint32_t));
    return pixels != nullptr && MakeContext();
  }

  bool MakeContext()
  {
    context = Gfx::WindowContextCreate(pixels, width, height, static_cast<size_t>(stride) * sizeof(std::uint32_t));
    if (context == nullptr)
      return false;
    Gfx::ContextTranslateCTM(context, kBaseMark, kBaseMark);
    return true;
  }

  std::uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * static_cast<size_t>(stride); }

  const int width;
  const int height;
  const bool kept;
  cairo_surface_t* surface = nullptr;
  // The target's (a display), held: images are made anew for another.
  cairo_device_t* device = nullptr;
  std::uint32_t* pixels = nullptr;
  // In words.
  int stride = 0;
  Gfx::ContextRef context = nullptr;
  bool inUse = false;
};

CViewDrawContext::Image* CViewDrawContext::Acquire(int width, int height, cairo_surface_t* target)
{
  // Destroyed at exit like any static; GUI thread only, so no lock.
  static std::unique_ptr<Image> kept;
  cairo_device_t* device = target != nullptr ? cairo_surface_get_device(target) : nullptr;
  if (kept && kept->inUse)
  {
    auto own = std::make_unique<Image>(width, height, false);
    return own->Make(target) ? own.release() : nullptr;
  }
  if (!kept || kept->width < width || kept->height < height || kept->device != device)
  {
    // Grown to hold the views it held before as well: a window resized
    // back and forth remakes it once.
    const int keptWidth = kept && kept->device == device ? std::max(width, kept->width) : width;
    const int keptHeight = kept && kept->device == device ? std::max(height, kept->height) : height;
    kept.reset();
    auto image = std::make_unique<Image>(keptWidth, keptHeight, true);
    if (!image->Make(target))
      return nullptr;
    kept = std::move(image);
  }
  // A context left with states saved by its last drawing is not trusted.
  if (kept->context == nullptr && !kept->MakeContext())
    return nullptr;
  kept->inUse = true;
  return kept.get();
}

void CViewDrawContext::Return(Image* image)
{
  if (image == nullptr)
    return;
  if (image->kept)
    image->inUse = false;
  else
    delete image;
}

CViewDrawContext::CViewDrawContext(NSView* view, NSRect dirtyRect, Start start)
  : m_view(view != nil && [view isKindOfClass:[NSView class]] ? view : nil)
{
  if (m_view == nil)
    return;
  m_bounds = [m_view bounds];
  m_flipped = [m_view isFlipped];
  const double width = std::ceil(m_bounds.size.width);
  const double height = std::ceil(m_bounds.size.height);
  if (!(width >= 1 && height >= 1))
    return;
  if (width > Gfx::kMaxContextSide || height > Gfx::kMaxContextSide)
  {
    Gfx::LogMessage("CViewDrawContext: a view of %g x %g pixels is too large to draw", width, height);
    return;
  }

  const NSRect* rects = nullptr;
  NSInteger count = 0;
  [m_view getRectsBeingDrawn:&rects count:&count];
  if (rects == nullptr || count <= 0)
  {
    rects = &dirtyRect;
    count = 1;
  }
  m_rects.swap(SpareRects());
  m_rects.clear();
  NSRect clip = NSZeroRect;
  for (NSInteger i = 0; i < count; ++i)
  {
    const NSRect rect = NSIntersectionRect(NSIntersectionRect(rects[i], dirtyRect), m_bounds);
    if (NSIsEmptyRect(rect))
      continue;
    m_rects.push_back(rect);
    clip = NSUnionRect(clip, rect);
  }
  if (m_rects.empty())
    return;

  m_width = static_cast<int>(width);
  m_height = static_cast<int>(height);
  NSAffineTransformStruct ctm;
  cairo_t* backEnd = BackEndCairo([NSGraphicsContext currentContext], ctm);
  m_image = Acquire(m_width, m_height, backEnd != nullptr ? cairo_get_target(backEnd) : nullptr);
  if (m_image == nullptr)
  {
    Gfx::LogMessage("CViewDrawContext: no memory for an image of %g x %g pixels", width, height);
    m_rects.clear();
    return;
  }
  Begin(start);
  Gfx::ContextClipToRect(m_context,
                         Gfx::RectMake(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height));
}

void CViewDrawContext::Begin(Start start)
{
  // The X server may still be reading what the last drawing gave it.
  cairo_surface_flush(m_image->surface);
  m_unclear = true;
  if (start == Start::Cleared)
    Clear();
  m_context = m_image->context;
  Gfx::ContextSaveGState(m_context);
  Gfx::ContextTranslateCTM(m_context, -kBaseMark, -kBaseMark);
  // Not part of the saved state: as a new context has them.
  Gfx::ContextSetTextMatrix(m_context, Gfx::AffineTransformMake(1, 0, 0, 1, 0, 0));
  Gfx::ContextSetTextPosition(m_context, 0, 0);
  // Base space is y-up over the whole image, whose top-left part is the
  // view's; the view's own space starts at the bounds' corner and, flipped,
  // grows down from the top edge.
  if (m_flipped)
  {
    Gfx::ContextTranslateCTM(m_context, 0, m_image->height);
    Gfx::ContextScaleCTM(m_context, 1, -1);
    Gfx::ContextTranslateCTM(m_context, -m_bounds.origin.x, -m_bounds.origin.y);
  }
  else
  {
    Gfx::ContextTranslateCTM(m_context, -m_bounds.origin.x, m_image->height - m_height - m_bounds.origin.y);
  }
}

CViewDrawContext::~CViewDrawContext()
{
  End();
  if (m_rects.capacity() > SpareRects().capacity())
    SpareRects().swap(m_rects);
}

void CViewDrawContext::End()
{
  if (m_context == nullptr)
    return;
  Gfx::ContextRestoreGState(m_context);
  if (!IsBaseState(m_context))
  {
    // The drawing saved a state it never restored: the next drawing gets a
    // new context.
    Gfx::LogMessage("CViewDrawContext: a drawing left a graphics state saved");
    Gfx::ContextRelease(m_image->context);
    m_image->context = nullptr;
  }
  m_context = nullptr;
  Clear();
  // Written through the layer's own surface over the same bytes.
  for (const NSRect& rect : m_rects)
  {
    const Box box = BoxOf(rect);
    cairo_surface_mark_dirty_rectangle(m_image->surface, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  }
  if (!CompositeWithBackEnd())
    CompositeWithAppKit();
  Return(m_image);
  m_image = nullptr;
}

bool CViewDrawContext::CopyPixels(const std::uint32_t* pixels, size_t bytesPerRow, int width, int height)
{
  if (m_context == nullptr || pixels == nullptr || width != m_width || height != m_height ||
      bytesPerRow < static_cast<size_t>(width) * sizeof(std::uint32_t))
    return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
  for (const NSRect& rect : m_rects)
  {
    const Box box = BoxOf(rect);
    const size_t rowBytes = static_cast<size_t>(box.x1 - box.x0) * sizeof(std::uint32_t);
    const size_t offset = static_cast<size_t>(box.x0) * sizeof(std::uint32_t);
    for (int y = box.y0; y < box.y1; ++y)
      std::memcpy(m_image->Row(y) + box.x0, bytes + static_cast<size_t>(y) * bytesPerRow + offset, rowBytes);
  }
  m_unclear = false;
  return true;
}

void CViewDrawContext::Clear()
{
  if (!m_unclear)
    return;
  m_unclear = false;
  for (const NSRect& rect : m_rects)
    ClearBox(BoxOf(rect));
}

CViewDrawContext::Box CViewDrawContext::BoxOf(NSRect rect) const
{
  const double left = rect.origin.x - m_bounds.origin.x;
  const double right = left + rect.size.width;
  // Distances from the image's top edge.
  double top = rect.origin.y - m_bounds.origin.y;
  double bottom = top + rect.size.height;
  if (!m_flipped)
  {
    top = m_height - bottom;
    bottom = top + rect.size.height;
  }
  Box box;
  box.x0 = std::clamp(static_cast<int>(std::floor(left)), 0, m_width);
  box.x1 = std::clamp(static_cast<int>(std::ceil(right)), box.x0, m_width);
  box.y0 = std::clamp(static_cast<int>(std::floor(top)), 0, m_height);
  box.y1 = std::clamp(static_cast<int>(std::ceil(bottom)), box.y0, m_height);
  return box;
}

void CViewDrawContext::ClearBox(const Box& box)
{
  const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * sizeof(std::uint32_t);
  for (int y = box.y0; y < box.y1; ++y)
    std::memset(m_image->Row(y) + box.x0, 0, bytes);
}

bool CViewDrawContext::CompositeWithBackEnd()
{
  NSAffineTransformStruct ctm;
  cairo_t* cr = BackEndCairo([NSGraphicsContext currentContext], ctm);
  if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    return false;
  cairo_save(cr);
  // The back end's matrix takes base space to its surface; the state's CTM
  // takes the view's space to base space.
  cairo_matrix_t toBase;
  cairo_matrix_init(&toBase, ctm.m11, ctm.m12, ctm.m21, ctm.m22, ctm.tX, ctm.tY);
  cairo_transform(cr, &toBase);
  cairo_new_path(cr);
  for (const NSRect& rect : m_rects)
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(cr);
  // Image space: rows from the view's top edge. On a plain or flipped view
  // at whole pixels this and the back end's flip cancel out, and the image
  // is copied as it is.
  if (m_flipped)
  {
    cairo_translate(cr, m_bounds.origin.x, m_bounds.origin.y);
  }
  else
  {
    cairo_translate(cr, m_bounds.origin.x, m_bounds.origin.y + m_height);
    cairo_scale(cr, 1, -1);
  }
  cairo_set_source_surface(cr, m_image->surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

void CViewDrawContext::CompositeWithAppKit()
{
  NSGraphicsContext* native = [NSGraphicsContext currentContext];
  if (native == nil)
    return;
  for (const NSRect& rect : m_rects)
  {
    const Box box = BoxOf(rect);
    for (int y = box.y0; y < box.y1; ++y)
    {
      std::uint32_t* row = m_image->Row(y);
      for (int x = box.x0; x < box.x1; ++x)
      {
        const std::uint32_t p = row[x];
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Bytes B, G, R, A: red and blue change places (one word, so the
        // loop vectorises).
        row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
#else
        const unsigned char bytes[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
        std::memcpy(row + x, bytes, sizeof bytes);
#endif
      }
    }
  }
  unsigned char* planes[5] = {reinterpret_cast<unsigned char*>(m_image->pixels), nullptr, nullptr, nullptr, nullptr};
  NSBitmapImageRep* rep =
    [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:planes
                                            pixelsWide:m_width
                                            pixelsHigh:m_height
                                         bitsPerSample:8
                                       samplesPerPixel:4
                                              hasAlpha:YES
                                              isPlanar:NO
                                        colorSpaceName:NSDeviceRGBColorSpace
                                           bytesPerRow:m_image->stride * static_cast<NSInteger>(sizeof(std::uint32_t))
                                          bitsPerPixel:32];
  if (rep == nil)
    return;
  [native saveGraphicsState];
  NSRectClipList(m_rects.data(), static_cast<NSInteger>(m_rects.size()));
  // Upright in a flipped view too: the image's first row is the view's top.
  [rep drawInRect:NSMakeRect(m_bounds.origin.x, m_bounds.origin.y, m_width, m_height)
           fromRect:NSMakeRect(0, 0, m_width, m_height)
          operation:NSCompositeSourceOver
           fraction:1
     respectFlipped:YES
              hints:nil];
  [native restoreGraphicsState];
  [rep release];
}

} // namespace Tessel::Platform::Cocoa
