#include "platform/gfx/Line.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gfx/Log.h"
#include "platform/gfx/TextSystem.h"

namespace Tessel::Platform::Gfx {

namespace {

// Pango and cairo place glyphs in int Pango units: a line is kept within
// half their range, which leaves the other half for ink reaching past the
// advances (about a million pixels in all).
constexpr std::int64_t kWidestLine = G_MAXINT / 2;

double Units(int pangoUnits)
{
  return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// In pixels, so that no sum of Pango's ints can overflow.
TextBox BoxOf(const PangoRectangle& r)
{
  return TextBox{Units(r.x), Units(r.y), Units(r.x) + Units(r.width), Units(r.y) + Units(r.height)};
}

// The sum of the line's advances, which Pango's own extents would wrap
// around past the range of an int.
std::int64_t Advances(PangoLayout* layout)
{
  std::int64_t sum = 0;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next)
  {
    const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i)
      sum += glyphs->glyphs[i].geometry.width;
  }
  return sum;
}

// Call with TextLock held.
PangoLayout* LayOut(const Line& line, PangoContext* context)
{
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, line.font->description);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_text(layout, line.text.data(), static_cast<int>(line.text.size()));
  if (line.underline)
  {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  return layout;
}

// The lines made lately, by what they show: a text drawn again, as every
// redraw of a text widget draws it, is neither laid out nor shaped again.
// Lines never change, so a kept one is handed out as a new reference; a
// text refused is kept as null. The cache holds each line's font, so a
// font's address names only that font while its lines are kept. Call with
// TextLock held.
class CLaidOutLines
{
public:
  // True when the key was laid out lately: line is then the kept line, or
  // null for a text refused (laying out again would cost as much as before).
  bool Find(const std::string& key, LineRef& line)
  {
    const auto found = m_index.find(key);
    if (found == m_index.end())
      return false;
    m_recent.splice(m_recent.begin(), m_recent, found->second);
    line = LineRetain(found->second->line);
    return true;
  }
  void Keep(std::string key, LineRef line)
  {
    m_recent.push_front(SEntry{key, LineRetain(line)});
    m_index.emplace(std::move(key), m_recent.begin());
    if (m_recent.size() > kCapacity)
    {
      m_index.erase(m_recent.back().key);
      LineRelease(m_recent.back().line);
      m_recent.pop_back();
    }
  }
  void Clear()
  {
    m_index.clear();
    for (SEntry& entry : m_recent)
      LineRelease(entry.line);
    m_recent.clear();
  }

private:
  // Enough for the texts of a large editor.
  static constexpr std::size_t kCapacity = 512;

  struct SEntry
  {
    std::string key;
    LineRef line;
  };
  std::list<SEntry> m_recent;
  std::unordered_map<std::string, std::list<SEntry>::iterator> m_index;
};

// Lives until exit, never destroyed: lines may be released by other
// objects' destructors at exit.
CLaidOutLines& LaidOutLines()
{
  static auto* s_lines = new CLaidOutLines;
  return *s_lines;
}

template <typename T>
void AppendBytes(std::string& key, const T& value)
{
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string LineKey(const std::string& text, FontRef font, const Color& color, bool underline)
{
  std::string key;
  key.reserve(text.size() + sizeof font + 4 * sizeof(double) + 1);
  AppendBytes(key, font);
  AppendBytes(key, color.red);
  AppendBytes(key, color.green);
  AppendBytes(key, color.blue);
  AppendBytes(key, color.alpha);
  key.push_back(underline ? 1 : 0);
  key.append(text);
  return key;
}

// A new line, or null when it is too wide for Pango's glyph positions.
// Call with TextLock held.
LineRef LayOutLine(const char* text, FontRef font, const Color& color, bool underline)
{
  auto* line = new Line;
  line->font = FontRetain(font);
  line->text = text;
  line->color = color;
  line->underline = underline;
  line->layout = LayOut(*line, TextContext(true));
  if (line->text.empty())
    return line;
  if (Advances(line->layout) > kWidestLine)
  {
    LineRelease(line);
    return nullptr;
  }
  PangoRectangle ink, logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(line->layout, 0), &ink, &logical);
  line->ink = BoxOf(ink);
  line->logical = BoxOf(logical);
  line->width = Units(logical.width);
  line->ascent = -line->logical.y0;
  line->descent = line->logical.y1;
  return line;
}

} // namespace

void ForgetLaidOutLines()
{
  LaidOutLines().Clear();
}

Line::~Line()
{
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  g_object_unref(layout);
  FontRelease(font);
}

LineRef LineCreateWithText(const char* text, FontRef font, const Color& color, bool underline)
{
  if (IsNull(text, "LineCreateWithText", "text") || IsNull(font, "LineCreateWithText", "font"))
    return nullptr;
  if (!g_utf8_validate(text, -1, nullptr))
  {
    LogMessage("LineCreateWithText: the text is not UTF-8");
    return nullptr;
  }
  if (std::char_traits<char>::length(text) > static_cast<size_t>(G_MAXINT / 2))
  {
    LogMessage("LineCreateWithText: the text is too long for one line");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  const Color clamped{Clamp01(color.red), Clamp01(color.green), Clamp01(color.blue), Clamp01(color.alpha)};
  std::string key = LineKey(text, font, clamped, underline);
  LineRef line = nullptr;
  if (!LaidOutLines().Find(key, line))
  {
    line = LayOutLine(text, font, clamped, underline);
    LaidOutLines().Keep(std::move(key), line);
  }
  if (!line)
    LogMessage("LineCreateWithText: the text is too wide for one line");
  return line;
}

LineRef LineRetain(LineRef line)
{
  return RetainObject(line);
}

void LineRelease(LineRef line)
{
  ReleaseObject(line);
}

double LineGetTypographicBounds(LineRef line, double* ascent, double* descent, double* leading)
{
  const bool missing = IsNull(line, "LineGetTypographicBounds", "line");
  const bool empty = missing || line->text.empty();
  if (ascent)
    *ascent = empty ? 0.0 : line->ascent;
  if (descent)
    *descent = empty ? 0.0 : line->descent;
  if (leading)
    *leading = empty ? 0.0 : FontLeading(*line->font);
  return empty ? 0.0 : line->width;
}

Rect LineGetImageBounds(LineRef line, ContextRef context)
{
  if (IsNull(line, "LineGetImageBounds", "line"))
    return Rect{};
  const TextBox& ink = line->ink;
  if (!(ink.x1 > ink.x0) || !(ink.y1 > ink.y0))
    return Rect{};
  const Point position = context ? ContextGetTextPosition(context) : Point{};
  return RectMake(position.x + ink.x0, position.y - ink.y1, ink.x1 - ink.x0, ink.y1 - ink.y0);
}

void LineDraw(LineRef line, ContextRef context)
{
  if (IsNull(line, "LineDraw", "line") || IsNull(context, "LineDraw", "context") || line->text.empty())
    return;
  const AffineTransform& tm = context->textMatrix;
  const double determinant = tm.a * tm.d - tm.b * tm.c;
  if (!std::isfinite(determinant) || determinant == 0.0 || !std::isfinite(tm.tx) || !std::isfinite(tm.ty) ||
      !context->ApplyCTM())
    return;
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  cairo_t* cr = context->cr;
  cairo_save(cr);
  // Glyphs are laid out y-down; text space is y-up.
  cairo_matrix_t textMatrix;
  cairo_matrix_init(&textMatrix, tm.a, tm.b, tm.c, tm.d, tm.tx, tm.ty);
  cairo_transform(cr, &textMatrix);
  cairo_scale(cr, 1, -1);

  const TextBox& ink = line->ink;
  const TextBox& logical = line->logical;
  const double x0 = std::min(ink.x0, logical.x0);
  const double y0 = std::min(ink.y0, logical.y0);
  const double x1 = std::max(ink.x1, logical.x1);
  const double y1 = std::max(ink.y1, logical.y1);
  double farX = std::fmax(std::fabs(x0), std::fabs(x1)), farY = std::fmax(std::fabs(y0), std::fabs(y1));
  double originX = 0.0, originY = 0.0;
  cairo_user_to_device(cr, &originX, &originY);
  cairo_user_to_device_distance(cr, &farX, &farY);
  if (std::fabs(originX) + std::fabs(farX) + std::fabs(farY) > kFarthest ||
      std::fabs(originY) + std::fabs(farX) + std::fabs(farY) > kFarthest)
  {
    LogMessage("LineDraw: the line lies too far beyond the context to be drawn");
    cairo_restore(cr);
    return;
  }
  const DeviceBox box = context->DeviceBoxOf(x0, y0, x1, y1, 2);

  const bool antialias = context->state.antialias;
  PangoLayout* aliased = antialias ? nullptr : LayOut(*line, TextContext(false));
  const Color& c = line->color;
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * context->state.alpha);
  cairo_set_antialias(cr, context->Antialias());
  context->BeginDrawing(box);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(aliased ? aliased : line->layout, 0));
  context->EndDrawing(box);
  cairo_restore(cr);
  if (aliased)
    g_object_unref(aliased);
}

} // namespace Tessel::Platform::Gfx
