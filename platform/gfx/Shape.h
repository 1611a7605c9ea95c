#pragma once

#include "platform/gfx/Geometry.h"

namespace Tessel::Platform::Gfx {

// A set of whole pixels made of rectangles (update regions). Rectangles are
// widened to whole pixels when they enter a shape; offsets are rounded to
// whole pixels. Every shape can be changed. Reference-counted.
//
// Threads: a shape is used by one thread at a time; retain and release may
// come from any thread.
struct Shape;
using ShapeRef = Shape*;

ShapeRef ShapeCreateEmpty();
// Null for a rectangle that is not finite (logged).
ShapeRef ShapeCreateWithRect(const Rect& rect);
// An independent copy; null for null (logged).
ShapeRef ShapeCreateMutableCopy(ShapeRef shape);

// Retain answers its argument. Both ignore null.
ShapeRef ShapeRetain(ShapeRef shape);
void ShapeRelease(ShapeRef shape);

void ShapeUnionWithRect(ShapeRef shape, const Rect& rect);
void ShapeIntersectWithRect(ShapeRef shape, const Rect& rect);
void ShapeOffset(ShapeRef shape, double dx, double dy);

// The bounding box; a rect of zero size for an empty shape.
Rect ShapeGetBounds(ShapeRef shape);
// True for an empty shape (and, logged, for null).
bool ShapeIsEmpty(ShapeRef shape);

} // namespace Tessel::Platform::Gfx
