// The path calls of contexts. The context keeps its current path in device
// space as cairo's path elements beside cairo, because every other drawing
// call reuses cairo's path; painting puts it into cairo.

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
  if (context->hasCurrentPoint)
    return true;
  LogMessage("%s: the path has no current point", function);
  return false;
}

void Append(ContextRef context, cairo_path_data_type_t type, const Point* points, int count)
{
  cairo_path_data_t header;
  header.header.type = type;
  header.header.length = count + 1;
  context->path.push_back(header);
  for (int i = 0; i < count; ++i)
  {
    cairo_path_data_t point;
    point.point.x = points[i].x;
    point.point.y = points[i].y;
    context->path.push_back(point);
  }
}

// Puts the stored path into cairo, under the identity matrix.
void LoadPath(ContextRef context)
{
  cairo_t* cr = context->cr;
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_path_t path{CAIRO_STATUS_SUCCESS, context->path.data(), static_cast<int>(context->path.size())};
  if (!context->path.empty())
    cairo_append_path(cr, &path);
}

void DropPath(ContextRef context)
{
  context->path.clear();
  context->hasCurrentPoint = false;
  cairo_new_path(context->cr);
}

// Loads the path for painting; false (and the path is ended) when it is
// empty or the CTM cannot be inverted.
bool LoadPathToPaint(ContextRef context, const char* function)
{
  if (IsNull(context, function, "context"))
    return false;
  if (context->path.empty())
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
  Append(context, CAIRO_PATH_MOVE_TO, &device, 1);
  context->hasCurrentPoint = true;
  context->currentPoint = context->subpathStart = device;
}

void ContextAddLineToPoint(ContextRef context, double x, double y)
{
  Point device;
  if (IsNull(context, "ContextAddLineToPoint", "context") ||
      !DevicePoint(context, "ContextAddLineToPoint", x, y, device) ||
      !HasCurrentPoint(context, "ContextAddLineToPoint"))
    return;
  Append(context, CAIRO_PATH_LINE_TO, &device, 1);
  context->currentPoint = device;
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
      !std::isfinite(endAngle - startAngle) ||
      !(std::fabs(centre.x) + reach <= kFarthest && std::fabs(centre.y) + reach <= kFarthest))
  {
    LogMessage("ContextAddArc: an arc of radius %g from %g to %g cannot be placed; the path is left as it was",
               radius, startAngle, endAngle);
    return;
  }
  // cairo draws every turn of a sweep, so a hostile one of millions of turns
  // would take minutes; turns beyond the second change nothing drawn, and
  // keeping the remainder keeps the end point.
  const double sweep = endAngle - startAngle;
  constexpr double kTurn = 2 * 3.14159265358979323846;
  if (!clockwise && sweep > 2 * kTurn)
    endAngle = startAngle + kTurn + std::fmod(sweep, kTurn);
  else if (clockwise && sweep < -2 * kTurn)
    endAngle = startAngle - kTurn + std::fmod(sweep, kTurn);

  // cairo turns the arc into curves from the current point, in a path of
  // its own; they join the stored path.
  cairo_t* cr = context->cr;
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  if (context->hasCurrentPoint)
    cairo_move_to(cr, context->currentPoint.x, context->currentPoint.y);
  if (!context->ApplyCTM())
    return;
  // Arc angles grow counter-clockwise in y-up user space, as cairo's grow
  // in its user space.
  if (clockwise)
    cairo_arc_negative(cr, x, y, radius, startAngle, endAngle);
  else
    cairo_arc(cr, x, y, radius, startAngle, endAngle);
  cairo_identity_matrix(cr);
  cairo_path_t* arc = cairo_copy_path(cr);
  if (arc->status == CAIRO_STATUS_SUCCESS && arc->num_data > 0)
  {
    // Without a current point the arc begins a subpath at its start.
    const int skip = context->hasCurrentPoint ? arc->data[0].header.length : 0;
    if (!context->hasCurrentPoint)
      context->subpathStart = Point{arc->data[1].point.x, arc->data[1].point.y};
    context->path.insert(context->path.end(), arc->data + skip, arc->data + arc->num_data);
    cairo_get_current_point(cr, &context->currentPoint.x, &context->currentPoint.y);
    context->hasCurrentPoint = true;
  }
  cairo_path_destroy(arc);
  cairo_new_path(cr);
}

void ContextClosePath(ContextRef context)
{
  if (IsNull(context, "ContextClosePath", "context") || !HasCurrentPoint(context, "ContextClosePath"))
    return;
  Append(context, CAIRO_PATH_CLOSE_PATH, nullptr, 0);
  context->currentPoint = context->subpathStart;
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
