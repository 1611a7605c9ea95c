#pragma once

// Objective-C++ only.
#import <AppKit/NSView.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/Context.h"

namespace Tessel::Platform::Cocoa {

// What a view's drawRect: draws through in place of the native graphics port,
// which under GNUstep is no context of the drawing layer: a window context
// (not a bitmap context) over a 32-bit premultiplied image of the view's
// bounds. Its user space is the view's own: y up from the bottom-left corner
// of the bounds, or y down from the top-left one for a flipped view, so a
// caller flips a plain view exactly as it would the native port. The image
// is cleared to transparent within the rectangles being drawn and the
// context clipped to their bounding box; End composites the image
// source-over into the view within those rectangles, so whatever is left
// transparent shows what lies behind the view.
//
// One image is kept between draws of one size. A drawing begun while
// another is in progress (a view displayed from another's drawRect:) gets
// an image of its own.
//
// Threads: GUI thread, inside drawRect: (the view's focus locked).
class CViewDrawContext
{
public:
  // dirtyRect is drawRect:'s argument: the rectangles being drawn are cut
  // to it (and are it when the view names none).
  CViewDrawContext(NSView* view, NSRect dirtyRect);
  CViewDrawContext(const CViewDrawContext&) = delete;
  CViewDrawContext& operator=(const CViewDrawContext&) = delete;
  // End.
  ~CViewDrawContext();

  // Null for a nil view, bounds without a whole pixel or larger than the
  // layer's largest context, and nothing to draw. Owned by the drawing: a
  // holder that keeps it (a draw surface) gives it back before End.
  Gfx::ContextRef GetContext() const { return m_context; }

  // The rectangles being drawn, in the view's coordinates, cut to the
  // dirty rectangle and the bounds; empty without a context.
  const std::vector<NSRect>& GetRects() const { return m_rects; }

  // Releases the context and composites the image into the view; later
  // calls do nothing.
  void End();

private:
  struct Image;

  // The pixel box [x0, x1) x [y0, y1) of the image (rows from the top) under
  // a rectangle of the view, grown to whole pixels and cut to the image.
  struct Box
  {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
  };
  // The kept image when it is free (remade at another size), else one of
  // the drawing's own; null when no memory is left.
  static Image* Acquire(int width, int height);
  static void Return(Image* image);

  Box BoxOf(NSRect rect) const;
  void Clear(const Box& box);
  // Native byte order 0xAARRGGBB words to the bytes R, G, B, A that the
  // native image takes, in place.
  void ToNative(const Box& box);
  void Composite();

  NSView* m_view;
  NSRect m_bounds = NSZeroRect;
  bool m_flipped = false;
  // The rectangles being drawn, cut to the dirty rectangle and the bounds.
  std::vector<NSRect> m_rects;
  Image* m_image = nullptr;
  Gfx::ContextRef m_context = nullptr;
};

} // namespace Tessel::Platform::Cocoa
