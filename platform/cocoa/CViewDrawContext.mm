#include "platform/cocoa/CViewDrawContext.h"

#import <AppKit/AppKit.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "platform/gfx/Log.h"

namespace Tessel::Platform::Cocoa {

struct CViewDrawContext::Image
{
  Image(int w, int h, bool isKept) : width(w), height(h), kept(isKept) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() { [rep release]; }

  // The pixels and, over the same bytes, the native image that composites
  // them; false when memory runs out.
  bool Make()
  {
    pixels.reset(new (std::nothrow) std::uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
    if (!pixels)
      return false;
    unsigned char* planes[5] = {reinterpret_cast<unsigned char*>(pixels.get()), nullptr, nullptr, nullptr, nullptr};
    rep = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:planes
                                                  pixelsWide:width
                                                  pixelsHigh:height
                                               bitsPerSample:8
                                             samplesPerPixel:4
                                                    hasAlpha:YES
                                                    isPlanar:NO
                                              colorSpaceName:NSDeviceRGBColorSpace
                                                 bytesPerRow:width * 4
                                                bitsPerPixel:32];
    return rep != nil;
  }

  const int width;
  const int height;
  const bool kept;
  std::unique_ptr<std::uint32_t[]> pixels;
  NSBitmapImageRep* rep = nil;
  bool inUse = false;
};

CViewDrawContext::Image* CViewDrawContext::Acquire(int width, int height)
{
  // Destroyed at exit like any static; GUI thread only, so no lock.
  static std::unique_ptr<Image> kept;
  if (kept && kept->inUse)
  {
    auto own = std::make_unique<Image>(width, height, false);
    return own->Make() ? own.release() : nullptr;
  }
  if (!kept || kept->width != width || kept->height != height)
  {
    kept.reset();
    auto image = std::make_unique<Image>(width, height, true);
    if (!image->Make())
      return nullptr;
    kept = std::move(image);
  }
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

CViewDrawContext::CViewDrawContext(NSView* view, NSRect dirtyRect)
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

  m_image = Acquire(static_cast<int>(width), static_cast<int>(height));
  if (m_image == nullptr)
  {
    Gfx::LogMessage("CViewDrawContext: no memory for an image of %g x %g pixels", width, height);
    m_rects.clear();
    return;
  }
  for (const NSRect& rect : m_rects)
    Clear(BoxOf(rect));
  m_context = Gfx::WindowContextCreate(m_image->pixels.get(), m_image->width, m_image->height, 0);
  if (m_context == nullptr)
  {
    Return(m_image);
    m_image = nullptr;
    m_rects.clear();
    return;
  }
  // Base space is y-up over the image; the view's own space starts at the
  // bounds' corner and, flipped, grows down from the top edge.
  if (m_flipped)
  {
    Gfx::ContextTranslateCTM(m_context, 0, m_image->height);
    Gfx::ContextScaleCTM(m_context, 1, -1);
  }
  Gfx::ContextTranslateCTM(m_context, -m_bounds.origin.x, -m_bounds.origin.y);
  Gfx::ContextClipToRect(m_context,
                         Gfx::RectMake(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height));
}

CViewDrawContext::~CViewDrawContext()
{
  End();
}

void CViewDrawContext::End()
{
  if (m_context == nullptr)
    return;
  // The layer has written every pixel once its context is gone.
  Gfx::ContextRelease(m_context);
  m_context = nullptr;
  for (const NSRect& rect : m_rects)
    ToNative(BoxOf(rect));
  Composite();
  Return(m_image);
  m_image = nullptr;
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
    top = m_image->height - bottom;
    bottom = top + rect.size.height;
  }
  Box box;
  box.x0 = std::clamp(static_cast<int>(std::floor(left)), 0, m_image->width);
  box.x1 = std::clamp(static_cast<int>(std::ceil(right)), box.x0, m_image->width);
  box.y0 = std::clamp(static_cast<int>(std::floor(top)), 0, m_image->height);
  box.y1 = std::clamp(static_cast<int>(std::ceil(bottom)), box.y0, m_image->height);
  return box;
}

void CViewDrawContext::Clear(const Box& box)
{
  const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * sizeof(std::uint32_t);
  for (int y = box.y0; y < box.y1; ++y)
    std::memset(m_image->pixels.get() + static_cast<size_t>(y) * m_image->width + box.x0, 0, bytes);
}

void CViewDrawContext::ToNative(const Box& box)
{
  for (int y = box.y0; y < box.y1; ++y)
  {
    std::uint32_t* row = m_image->pixels.get() + static_cast<size_t>(y) * m_image->width;
    for (int x = box.x0; x < box.x1; ++x)
    {
      const std::uint32_t p = row[x];
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      // Bytes B, G, R, A: red and blue change places (one word, so the loop
      // vectorises).
      row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
#else
      const unsigned char bytes[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
      std::memcpy(row + x, bytes, sizeof bytes);
#endif
    }
  }
}

void CViewDrawContext::Composite()
{
  NSGraphicsContext* native = [NSGraphicsContext currentContext];
  if (native == nil)
    return;
  [native saveGraphicsState];
  NSRectClipList(m_rects.data(), static_cast<NSInteger>(m_rects.size()));
  // Upright in a flipped view too: the image's first row is the view's top.
  [m_image->rep drawInRect:NSMakeRect(m_bounds.origin.x, m_bounds.origin.y, m_image->width, m_image->height)
                  fromRect:NSMakeRect(0, 0, m_image->width, m_image->height)
                 operation:NSCompositeSourceOver
                  fraction:1
            respectFlipped:YES
                     hints:nil];
  [native restoreGraphicsState];
}

} // namespace Tessel::Platform::Cocoa
