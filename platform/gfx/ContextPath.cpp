// The path calls of contexts. The context keeps its current path in device
// space beside cairo, because every other drawing call reuses cairo's path;
// each call puts the path back into cairo, adds to it and copies it out.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Log.h"
#include "platform/gfx/Objects.h"

namespace Tessel::Platform::Gfx {

namespace {

bool IsPlaceable(const Point& device)
{
  return std::fabs(device.x) <= kFarthest && std::fabs(device.y) <= kFarthest; // false for NaN
}

// The device point of a user point, or false (logged) when cairo cannot
// place it.
bool DevicePoint(ContextRef context, const char* function, double x, double y, Point& device)
{
  device = PointApplyAffineTransform(Point{x, y}, context->DeviceMatrix());
  if (std::isfinite(x) && std::isfinite(y) && IsPlaceable(device))
    return true;
  LogMessage("%s: the point (%g, %g) cannot be placed; the path is left as it was", function, x, y);
  return false;
}

bool HasCurrentPoint(ContextRef context, const char* function)
{
  if (context->path && context->path->num_data > 0)
    return true;
  LogMessage("%s: the path has no current point", function);
  return false;
}

// Puts the stored path into cairo, under the identity matrix.
void LoadPath(ContextRef context)
{
  cairo_t* cr = context->cr;
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  if (context->path)
    cairo_append_path(cr, context->path);
}

void DropPath(ContextRef context)
{
  if (context->path)
    cairo_path_destroy(context->path);
  context->path = nullptr;
  cairo_new_path(context->cr);
}

// Copies cairo's path back as the stored one.
void StorePath(ContextRef context)
{
  cairo_t* cr = context->cr;
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  if (path->status != CAIRO_STATUS_SUCCESS)
  {
    LogMessage("path: %s", cairo_status_to_string(path->status));
    cairo_path_destroy(path);
    return;
  }
  DropPath(context);
  context->path = path;
}

// Loads the path for painting; false (and the path is ended) when it is
// empty or the CTM cannot be inverted.
bool LoadPathToPaint(ContextRef context, const char* function)
{
  if (IsNull(context, function, "context"))
    return false;
  if (!context->path || context->path->num_data == 0)
    return false;
  LoadPath(context);
  if (!context->ApplyCTM())
  {
    DropPath(context);
    return false;
  }
  cairo_set_fill_rule(context->cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(context->cr, context->Antialias());
  return true;
}

// Fills or strokes the loaded path with the colour and ends the path.
void PaintPath(ContextRef context, const Color& color, bool stroke)
{
  cairo_t* cr = context->cr;
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * context->state.alpha);
  double x0, y0, x1, y1;
  if (stroke)
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  else
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  const DeviceBox box = context->DeviceBoxOf(x0, y0, x1, y1, 1);
  context->BeginDrawing(box);
  if (stroke)
    cairo_stroke(cr);
  else
    cairo_fill(cr);
  context->EndDrawing(box);
  DropPath(context);
}

cairo_line_cap_t CairoCap(LineCap cap)
{
  switch (cap)
  {
  case LineCap::Round: return CAIRO_LINE_CAP_ROUND;
  case LineCap::Square: return CAIRO_LINE_CAP_SQUARE;
  case LineCap::Butt: break;
  }
  return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(LineJoin join)
{
  switch (join)
  {
  case LineJoin::Round: return CAIRO_LINE_JOIN_ROUND;
  case LineJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
  case LineJoin::Miter: break;
  }
  return CAIRO_LINE_JOIN_MITER;
}

} // namespace

void ContextBeginPath(ContextRef context)
{
  if (!IsNull(context, "ContextBeginPath", "context"))
    DropPath(context);
}

void ContextMoveToPoint(ContextRef context, double x, double y)
{
  Point device;
  if (IsNull(context, "ContextMoveToPoint", "context") || !DevicePoint(context, "ContextMoveToPoint", x, y, device))
    return;
  LoadPath(context);
  cairo_move_to(context->cr, device.x, device.y);
  StorePath(context);
}

void ContextAddLineToPoint(ContextRef context, double x, double y)
{
  Point device;
  if (IsNull(context, "ContextAddLineToPoint", "context") ||
      !DevicePoint(context, "ContextAddLineToPoint", x, y, device) ||
      !HasCurrentPoint(context, "ContextAddLineToPoint"))
    return;
  LoadPath(context);
  cairo_line_to(context->cr, device.x, device.y);
  StorePath(context);
}

void ContextAddArc(ContextRef context, double x, double y, double radius, double startAngle, double endAngle,
                   bool clockwise)
{
  Point centre;
  if (IsNull(context, "ContextAddArc", "context") || !DevicePoint(context, "ContextAddArc", x, y, centre))
    return;
  const AffineTransform m = context->DeviceMatrix();
  const double reach = radius * std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
  if (!(radius >= 0.0) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
      !(std::fabs(centre.x) + reach <= kFarthest && std::fabs(centre.y) + reach <= kFarthest))
  {
    LogMessage("ContextAddArc: an arc of radius %g from %g to %g cannot be placed; the path is left as it was",
               radius, startAngle, endAngle);
    return;
  }
  LoadPath(context);
  if (!context->ApplyCTM())
    return;
  // Arc angles grow counter-clockwise in y-up user space, as cairo's grow
  // in its user space.
  if (clockwise)
    cairo_arc_negative(context->cr, x, y, radius, startAngle, endAngle);
  else
    cairo_arc(context->cr, x, y, radius, startAngle, endAngle);
  StorePath(context);
}

void ContextClosePath(ContextRef context)
{
  if (IsNull(context, "ContextClosePath", "context") || !HasCurrentPoint(context, "ContextClosePath"))
    return;
  LoadPath(context);
  cairo_close_path(context->cr);
  StorePath(context);
}

void ContextFillPath(ContextRef context)
{
  if (LoadPathToPaint(context, "ContextFillPath"))
    PaintPath(context, context->state.fill, false);
}

void ContextStrokePath(ContextRef context)
{
  if (!LoadPathToPaint(context, "ContextStrokePath"))
    return;
  cairo_t* cr = context->cr;
  cairo_set_line_width(cr, context->state.lineWidth);
  cairo_set_line_cap(cr, CairoCap(context->state.cap));
  cairo_set_line_join(cr, CairoJoin(context->state.join));
  PaintPath(context, context->state.stroke, true);
}

void ContextClip(ContextRef context)
{
  if (IsNull(context, "ContextClip", "context"))
    return;
  if (!LoadPathToPaint(context, "ContextClip"))
  {
    // Clipping to nothing leaves nothing to draw into.
    cairo_identity_matrix(context->cr);
    cairo_new_path(context->cr);
    cairo_rectangle(context->cr, 0, 0, 0, 0);
    cairo_clip(context->cr);
    DropPath(context);
    return;
  }
  cairo_clip(context->cr);
  DropPath(context);
}

void ContextSetLineCap(ContextRef context, LineCap cap)
{
  if (!IsNull(context, "ContextSetLineCap", "context"))
    context->state.cap = cap;
}

void ContextSetLineJoin(ContextRef context, LineJoin join)
{
  if (!IsNull(context, "ContextSetLineJoin", "context"))
    context->state.join = join;
}

void ContextDrawLinearGradient(ContextRef context, const GradientStop* stops, size_t count, Point start,
                               Point end)
{
  if (IsNull(context, "ContextDrawLinearGradient", "context") || count == 0 ||
      IsNull(stops, "ContextDrawLinearGradient", "stops"))
    return;
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y))
  {
    LogMessage("ContextDrawLinearGradient: the end points are not finite");
    return;
  }
  if (!context->ApplyCTM())
    return;
  cairo_t* cr = context->cr;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  // cairo keeps stops of equal location in the order they are added.
  std::vector<GradientStop> sorted(stops, stops + count);
  std::stable_sort(sorted.begin(), sorted.end(), [](const GradientStop& a, const GradientStop& b) {
    return Clamp01(a.location) < Clamp01(b.location);
  });
  for (const GradientStop& stop : sorted)
    cairo_pattern_add_color_stop_rgba(pattern, Clamp01(stop.location), Clamp01(stop.color.red),
                                      Clamp01(stop.color.green), Clamp01(stop.color.blue),
                                      Clamp01(stop.color.alpha));
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  const DeviceBox box = context->DeviceBoxOf(x0, y0, x1, y1, 1);
  context->BeginDrawing(box);
  cairo_paint_with_alpha(cr, context->state.alpha);
  context->EndDrawing(box);
}

} // namespace Tessel::Platform::Gfx
