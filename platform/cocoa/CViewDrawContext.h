#pragma once

// Objective-C++ only.
#import <AppKit/NSView.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/Context.h"

struct _cairo_surface;

namespace Tessel::Platform::Cocoa {

// What a view's drawRect: draws through in place of the native graphics port,
// which under GNUstep is no context of the drawing layer: a window context
// (not a bitmap context) over a 32-bit premultiplied image of the view's
// bounds. Its user space is the view's own: y up from the bottom-left corner
// of the bounds, or y down from the top-left one for a flipped view, so a
// caller flips a plain view exactly as it would the native port. The image
// is cleared to transparent within the rectangles being drawn (or covered by
// a copy: Start) and the context clipped to their bounding box; End
// composites the image source-over into the view within those rectangles, so
// whatever is left transparent shows what lies behind the view.
//
// The image is memory in the layout GNUstep's cairo back end composites as
// it stands (native 0xAARRGGBB words, rows from the top, shared with the X
// server where it can be), painted through the back end's own cairo context
// with no conversion; other back ends get it through an NSBitmapImageRep.
// One image, and the context over it, are kept between draws and serve every
// view that fits in them; a larger view grows them. A drawing begun while
// another is in progress (a view displayed from another's drawRect:) gets an
// image of its own.
//
// Threads: GUI thread, inside drawRect: (the view's focus locked).
class CViewDrawContext
{
public:
  // What the image holds within the rectangles being drawn as the drawing
  // begins.
  enum class Start
  {
    Cleared,
    // Whatever an earlier drawing left, for a caller that means to cover
    // the rectangles whole with CopyPixels (clearing first would write every
    // pixel twice). Nothing may be drawn through the context before Clear;
    // End clears what nothing covered.
    Uncleared,
  };

  // dirtyRect is drawRect:'s argument: the rectangles being drawn are cut
  // to it (and are it when the view names none).
  CViewDrawContext(NSView* view, NSRect dirtyRect, Start start = Start::Cleared);
  CViewDrawContext(const CViewDrawContext&) = delete;
  CViewDrawContext& operator=(const CViewDrawContext&) = delete;
  // End.
  ~CViewDrawContext();

  // Null for a nil view, bounds without a whole pixel or larger than the
  // layer's largest context, and nothing to draw. Owned by the drawing and
  // used again by later ones: a holder that keeps it (a draw surface) gives
  // it back before End, with its saved states all restored.
  Gfx::ContextRef GetContext() const { return m_context; }

  // The rectangles being drawn, in the view's coordinates, cut to the
  // dirty rectangle and the bounds; empty without a context.
  const std::vector<NSRect>& GetRects() const { return m_rects; }

  // Copies an image of the view's whole pixels (native 0xAARRGGBB
  // premultiplied words, rows from the top of the bounds, bytesPerRow
  // apart) into the drawing's image within the rectangles being drawn, over
  // whatever was drawn there: on the cleared image, what drawing it
  // source-over would make, without a drawing call (a back buffer shown as
  // it stands). False, and nothing copied, without a context or for an
  // image of another size.
  bool CopyPixels(const std::uint32_t* pixels, size_t bytesPerRow, int width, int height);

  // Clears the rectangles being drawn unless they are clear or covered
  // already.
  void Clear();

  // Releases the context and composites the image into the view; later
  // calls do nothing.
  void End();

private:
  struct Image;

  // The pixel box [x0, x1) x [y0, y1) of the view's image (rows from the
  // top) under a rectangle of the view, grown to whole pixels and cut to
  // the image.
  struct Box
  {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
  };
  // The kept image when it is free and fits (remade larger or for another
  // display otherwise), else one of the drawing's own; null when no memory
  // is left. target is the back end's surface, null without one.
  static Image* Acquire(int width, int height, _cairo_surface* target);
  static void Return(Image* image);

  Box BoxOf(NSRect rect) const;
  void ClearBox(const Box& box);
  void Begin(Start start);
  // Through the back end's cairo context; false without one.
  bool CompositeWithBackEnd();
  // Through AppKit: the boxes turned to the bytes R, G, B, A that an
  // NSBitmapImageRep takes, in place.
  void CompositeWithAppKit();

  NSView* m_view;
  NSRect m_bounds = NSZeroRect;
  bool m_flipped = false;
  // The view's image: whole pixels over the bounds.
  int m_width = 0;
  int m_height = 0;
  // The rectangles being drawn, cut to the dirty rectangle and the bounds.
  std::vector<NSRect> m_rects;
  Image* m_image = nullptr;
  Gfx::ContextRef m_context = nullptr;
  // The rectangles still hold what an earlier drawing left.
  bool m_unclear = false;
};

} // namespace Tessel::Platform::Cocoa
