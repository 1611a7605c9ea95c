// Lays out the user manual (tools/manual.md) as a PDF; the build writes it
// into the plug-in's data folder as manual.pdf.
//
//   make_manual <source.md> <output.pdf> [<pictures folder>]
//
// The source is a small Markdown: "#", "##" and "###" headings, paragraphs,
// "- " list items (continued by indented lines), tables of "|" rows whose
// second row is a rule of dashes, pictures on lines of their own
// ("![caption](file.png)", a PNG file of the pictures folder, by default the
// source's own, set across the text width with its caption below), and
// **bold**, *italic* and `code` inside a line; a backslash keeps the next
// character as it is. A line holding only
// "{controls}" or "{midi-input}" becomes a table read from the stereo phaser
// itself: its controls with their ranges, units, defaults and steps, and the
// default MIDI control-change mapping of the global settings. What the
// plug-in reports is thus never copied by hand.
//
// The text is set in DejaVu, embedded. The PDF carries fixed dates, so two
// runs write the same bytes. The whole source is read before anything is
// written; a fault in it is reported as "file:line: what" with a non-zero
// exit, and the PDF is written beside its target and renamed over it, so a
// failed run leaves no partial file.

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IParamValueToText.h"

using namespace Tessel;

namespace {

using DataModel::Objects::IConstParamInfo;
using Rows = std::vector<std::vector<std::string>>;

// ---- Tables from the plug-in ------------------------------------------

std::string ValueText(const IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  const std::unique_ptr<char[]> owned(text);
  return text != nullptr ? text : "";
}

// Stepped kinds (boolean, integer, two-state) step by 1 over the range.
bool IsStepped(const IConstParamInfo& info)
{
  return info.GetType() == 0 || info.GetType() == 1 || info.GetType() == 3;
}

std::string Or(const char* text, const char* instead)
{
  return text != nullptr && *text != '\0' ? text : instead;
}

// Steps listed one by one up to this many; more are told as a count.
constexpr float kMaxListedSteps = 16.0f;

PluginsFilters::CStereoPhaser* NewPhaser()
{
  auto* phaser = new PluginsFilters::CStereoPhaser();
  phaser->Initialize(44100.0, nullptr, true);
  return phaser;
}

// The plug-in's controls and default mapping, as the host sees them: the
// core's bypass first, then the phaser's parameters.
class CPluginTables
{
public:
  // The core owns the phaser. No static settings: the manual must not depend
  // on the user's settings file.
  CPluginTables() : m_filter(NewPhaser()), m_internals(m_filter, nullptr, 20.0, nullptr, nullptr, nullptr) {}

  Rows Controls() const
  {
    Rows rows = {{"Control", "Range", "Unit", "Default", "Steps"}};
    const auto& infos = m_internals.GetInputParamInfos();
    for (int i = 0; i < infos.GetCount(); ++i)
    {
      const IConstParamInfo& info = infos.GetAt(i);
      std::string steps = "continuous";
      if (IsStepped(info) && info.GetMax() - info.GetMin() >= kMaxListedSteps)
        steps = std::to_string(static_cast<int>(info.GetMax() - info.GetMin()) + 1) + " steps";
      else if (IsStepped(info))
      {
        steps.clear();
        for (float value = info.GetMin(); value <= info.GetMax(); value += 1.0f)
          steps += (steps.empty() ? "" : ", ") + ValueText(info, value);
      }
      rows.push_back({Or(info.GetName(), "?"), ValueText(info, info.GetMin()) + " to " + ValueText(info, info.GetMax()),
                      Or(info.GetUnit(), "\xE2\x80\x94"), ValueText(info, info.GetDefault()), steps});
    }
    return rows;
  }

  Rows MidiInput() const
  {
    Audio::Plugin::CAudioPluginDefaultSettings defaults(nullptr);
    const auto& inputs = m_internals.GetInputParamInfos();
    defaults.SetParamInfos(inputs, m_filter->GetOutputParamInfos());
    Audio::Plugin::CAudioPluginDefaultSettings::CMIDICCSettings settings(inputs.GetCount());
    defaults.GetInputCCSettings(settings);
    Rows rows = {{"Control", "Channel", "Controller", "Enabled"}};
    for (int i = 0; i < inputs.GetCount(); ++i)
    {
      const Audio::Plugin::IMIDICCSetting& setting = settings.GetAt(i);
      const int channel = setting.GetChannel();
      rows.push_back({Or(inputs.GetAt(i).GetName(), "?"),
                      channel == 0 ? "0 (every channel)" : std::to_string(channel),
                      std::to_string(setting.GetNumber()), setting.IsEnabled() ? "Yes" : "No"});
    }
    return rows;
  }

private:
  PluginsFilters::CStereoPhaser* m_filter;
  Audio::Plugin::CAudioPluginInternalsBase m_internals;
};

// ---- The source ---------------------------------------------------------

// Where each source line starts in a block's text: (offset, line number).
using LineStarts = std::vector<std::pair<std::size_t, int>>;

struct Block
{
  enum Kind
  {
    kHeading,
    kParagraph,
    kItem,
    kTable,
    kPicture
  };
  Kind kind = kParagraph;
  int level = 0;       // headings: 1 to 3
  std::string markup;  // Pango markup of a heading, paragraph or item
  std::vector<std::vector<std::string>> cells;  // tables: markup, row 0 the header
  LineStarts starts;  // paragraphs and items: their source text until it is read whole
  std::string file;   // pictures: the PNG file; markup holds the caption
};

struct SourceError
{
  int line;
  std::string what;
};

std::string Trimmed(const std::string& text)
{
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos)
    return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

int LineAt(const LineStarts& starts, std::size_t offset)
{
  int line = starts.front().second;
  for (const auto& start : starts)
    if (start.first <= offset)
      line = start.second;
  return line;
}

std::string Escaped(char c)
{
  return c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
}

// A block's inline marks as Pango markup. A mark may span the block's lines;
// one left open is reported at the line where it opened.
std::string Markup(const std::string& text, const LineStarts& starts)
{
  std::string out;
  bool bold = false, italic = false, code = false;
  std::size_t boldAt = 0, italicAt = 0, codeAt = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && !code)
    {
      out += Escaped(text[++i]);
      continue;
    }
    if (c == '`')
    {
      codeAt = i;
      // Code is set whole: an option such as --help never breaks at its hyphens.
      out += (code = !code) ? "<span font_family=\"DejaVu Sans Mono\" size=\"94%\" allow_breaks=\"false\">"
                            : "</span>";
      continue;
    }
    if (code)
    {
      out += Escaped(c);
      continue;
    }
    if (c == '*' && i + 1 < text.size() && text[i + 1] == '*')
    {
      boldAt = i++;
      out += (bold = !bold) ? "<b>" : "</b>";
      continue;
    }
    if (c == '*')
    {
      italicAt = i;
      out += (italic = !italic) ? "<i>" : "</i>";
      continue;
    }
    out += Escaped(c);
  }
  if (code)
    throw SourceError{LineAt(starts, codeAt), "unclosed ` (code)"};
  if (bold || italic)
    throw SourceError{LineAt(starts, bold ? boldAt : italicAt),
                      std::string("unclosed ") + (bold ? "** (bold)" : "* (italic)") +
                        "; a backslash keeps a star as it is: \\*"};
  return out;
}

std::vector<std::string> SplitRow(const std::string& line, int number)
{
  if (line.size() < 2 || line.back() != '|')
    throw SourceError{number, "a table row starts and ends with |"};
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i)
  {
    if (line[i] == '\\' && i + 1 < line.size())
    {
      cell += line[i];
      cell += line[++i];
    }
    else if (line[i] == '|')
    {
      cells.push_back(Trimmed(cell));
      cell.clear();
    }
    else
      cell += line[i];
  }
  return cells;
}

bool IsRule(const std::vector<std::string>& cells)
{
  return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
    return !cell.empty() && cell.find_first_not_of("-:") == std::string::npos;
  });
}

void AddTable(std::vector<Block>& blocks, const Rows& rows)
{
  Block table;
  table.kind = Block::kTable;
  for (const auto& row : rows)
  {
    table.cells.emplace_back();
    for (const std::string& cell : row)
    {
      gchar* escaped = g_markup_escape_text(cell.c_str(), -1);
      table.cells.back().push_back(escaped);
      g_free(escaped);
    }
  }
  blocks.push_back(std::move(table));
}

// Whether a PNG file can be read whole.
bool ReadsAsPNG(const std::string& path)
{
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(picture);
  return read;
}

constexpr const char* kRuleMissing = "a table's header row is followed by a rule such as |---|---|";

// What the parse carries from line to line.
struct SParseState
{
  bool open = false;          // the next plain line continues a paragraph or an item
  std::size_t tableRows = 0;  // rows read of the table being read
  int tableLine = 0;          // where that table starts
};

// The line without its carriage return, checked (UTF-8, no tab); its text
// trimmed.
std::string CheckedText(std::string& line, int number)
{
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  if (!g_utf8_validate(line.c_str(), static_cast<gssize>(line.size()), nullptr))
    throw SourceError{number, "the text is not UTF-8"};
  if (line.find('\t') != std::string::npos)
    throw SourceError{number, "a tab: indent with spaces"};
  return Trimmed(line);
}

// A table's row: the first opens the table as its header, the second is
// its rule, the others are its rows, each as wide as the header.
void ReadTableRow(std::vector<Block>& blocks, SParseState& state, const std::string& text, int number)
{
  std::vector<std::string> cells = SplitRow(text, number);
  if (state.tableRows == 0)
  {
    blocks.push_back(Block{Block::kTable, 0, "", {}, {}, {}});
    state.tableLine = number;
  }
  Block& table = blocks.back();
  if (state.tableRows > 0 && cells.size() != table.cells[0].size())
    throw SourceError{number, "this row has " + std::to_string(cells.size()) + " cells, the table's header (line " +
                                std::to_string(state.tableLine) + ") " + std::to_string(table.cells[0].size())};
  if (state.tableRows == 1)
  {
    if (!IsRule(cells))
      throw SourceError{number, kRuleMissing};
  }
  else
  {
    for (std::string& cell : cells)
      cell = Markup(cell, {{0, number}});
    table.cells.push_back(std::move(cells));
  }
  ++state.tableRows;
}

Block HeadingBlock(const std::string& text, int number)
{
  const std::size_t level = text.find_first_not_of('#');
  if (level > 3 || level == std::string::npos || text[level] != ' ')
    throw SourceError{number, "a heading is #, ## or ###, a space and its title"};
  const std::string title = Markup(Trimmed(text.substr(level)), {{0, number}});
  return Block{Block::kHeading, static_cast<int>(level), title, {}, {}, {}};
}

// "{controls}" or "{midi-input}": a table read from the plug-in.
void AddPluginTable(std::vector<Block>& blocks, const std::string& text, int number, const CPluginTables& plugin)
{
  if (text == "{controls}")
    AddTable(blocks, plugin.Controls());
  else if (text == "{midi-input}")
    AddTable(blocks, plugin.MidiInput());
  else
    throw SourceError{number, "unknown table " + text + ": the tables are {controls} and {midi-input}"};
}

// "![caption](file.png)", the file in the pictures folder unless absolute.
Block PictureBlock(const std::string& text, int number, const std::string& pictures)
{
  const std::size_t close = text.find("](");
  if (close == std::string::npos || text.back() != ')' || close + 3 >= text.size())
    throw SourceError{number, "a picture is ![caption](file.png) on a line of its own"};
  const std::string file = text.substr(close + 2, text.size() - close - 3);
  const std::string path = file[0] == '/' ? file : pictures + "/" + file;
  if (!ReadsAsPNG(path))
    throw SourceError{number, "the picture " + path + " cannot be read as PNG"};
  return Block{Block::kPicture, 0, Markup(text.substr(2, close - 2), {{0, number}}), {}, {}, path};
}

// A plain line: it continues an open paragraph (or, indented, an open
// item), else it starts a paragraph.
void ReadTextLine(std::vector<Block>& blocks, SParseState& state, const std::string& line, const std::string& text,
                  int number)
{
  const bool indented = line[0] == ' ';
  if (state.open && (blocks.back().kind == Block::kParagraph || indented))
  {
    Block& block = blocks.back();
    block.markup += " ";
    block.starts.emplace_back(block.markup.size(), number);
    block.markup += text;
    return;
  }
  if (indented)
    throw SourceError{number, "an indented line continues a list item"};
  blocks.push_back(Block{Block::kParagraph, 0, text, {}, {{0, number}}, {}});
  state.open = true;
}

// The paragraphs' and items' marks, once their lines are joined; the
// document's own checks.
void FinishBlocks(std::vector<Block>& blocks, const SParseState& state)
{
  for (Block& block : blocks)
    if (block.kind == Block::kParagraph || block.kind == Block::kItem)
      block.markup = Markup(block.markup, block.starts);
  if (state.tableRows == 1)
    throw SourceError{state.tableLine + 1, kRuleMissing};
  if (blocks.empty() || blocks[0].kind != Block::kHeading || blocks[0].level != 1)
    throw SourceError{1, "the manual starts with its title, a # heading"};
}

std::vector<Block> Parse(std::istream& in, const CPluginTables& plugin, const std::string& pictures)
{
  std::vector<Block> blocks;
  SParseState state;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
  {
    const std::string text = CheckedText(line, number);
    if (state.tableRows == 1 && (text.empty() || text[0] != '|'))
      throw SourceError{number, kRuleMissing};
    if (text.empty())
    {
      state.open = false;
      state.tableRows = 0;
      continue;
    }
    if (text[0] == '|')
    {
      ReadTableRow(blocks, state, text, number);
      state.open = false;
      continue;
    }
    if (state.tableRows > 0)
      throw SourceError{number, "a table ends at a blank line"};
    const bool item = text.rfind("- ", 0) == 0;
    if (text[0] == '#')
      blocks.push_back(HeadingBlock(text, number));
    else if (text[0] == '{')
      AddPluginTable(blocks, text, number, plugin);
    else if (text.rfind("![", 0) == 0)
      blocks.push_back(PictureBlock(text, number, pictures));
    else if (item)
      blocks.push_back(Block{Block::kItem, 0, Trimmed(text.substr(2)), {}, {{0, number}}, {}});
    else
    {
      ReadTextLine(blocks, state, line, text, number);
      continue;
    }
    state.open = item;
  }
  FinishBlocks(blocks, state);
  return blocks;
}

// ---- Layout ---------------------------------------------------------------

constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 64.0;
constexpr double kTop = 62.0;
constexpr double kBottom = kPageHeight - 70.0;
constexpr double kWidth = kPageWidth - 2 * kMarginX;
constexpr double kCellPadX = 5.0;
constexpr double kCellPadY = 3.5;
// Fixed, so that two runs write the same bytes.
constexpr const char* kDate = "2026-01-01T00:00:00Z";

struct Colour
{
  double r, g, b;
};
constexpr Colour kInk{0.11, 0.11, 0.13};
constexpr Colour kHeadingInk{0.07, 0.30, 0.40};
constexpr Colour kRuleInk{0.72, 0.76, 0.79};
constexpr Colour kHeaderFill{0.89, 0.93, 0.95};
constexpr Colour kFaintInk{0.45, 0.47, 0.50};

double Points(int pangoUnits)
{
  return pangoUnits / static_cast<double>(PANGO_SCALE);
}

class CWriter
{
public:
  CWriter(cairo_surface_t* surface, std::string title)
    : m_surface(surface), m_cr(cairo_create(surface)), m_title(std::move(title))
  {
    m_context = pango_cairo_create_context(m_cr);
    pango_cairo_context_set_resolution(m_context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
  }
  ~CWriter()
  {
    g_object_unref(m_context);
    cairo_destroy(m_cr);
  }
  CWriter(const CWriter&) = delete;
  CWriter& operator=(const CWriter&) = delete;

  // The family the fonts resolve to: the manual promises DejaVu.
  std::string MissingFont() const
  {
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"})
    {
      PangoFontDescription* wanted = pango_font_description_from_string(family);
      PangoFont* font = pango_context_load_font(m_context, wanted);
      PangoFontDescription* got = font != nullptr ? pango_font_describe(font) : nullptr;
      const bool found = got != nullptr && std::strcmp(pango_font_description_get_family(got), family) == 0;
      if (got != nullptr)
        pango_font_description_free(got);
      if (font != nullptr)
        g_object_unref(font);
      pango_font_description_free(wanted);
      if (!found)
        return family;
    }
    return "";
  }

  void Write(const std::vector<Block>& blocks)
  {
    StartPage();
    Block::Kind previous = Block::kHeading;
    for (const Block& block : blocks)
    {
      switch (block.kind)
      {
        case Block::kHeading:
          Heading(block);
          break;
        case Block::kParagraph:
          m_y += previous == Block::kHeading ? 0.0 : 7.0;
          Lines(block.markup, kMarginX, kWidth, "DejaVu Sans 10");
          break;
        case Block::kItem:
          m_y += previous == Block::kItem ? 3.0 : 7.0;
          Item(block.markup);
          break;
        case Block::kTable:
          m_y += 9.0;
          Table(block.cells);
          m_y += 3.0;
          break;
        case Block::kPicture:
          m_y += 10.0;
          Picture(block);
          m_y += 4.0;
          break;
      }
      previous = block.kind;
    }
    EndPage();
  }

  cairo_status_t Finish()
  {
    cairo_surface_finish(m_surface);
    return cairo_surface_status(m_surface);
  }

private:
  PangoLayout* Layout(const std::string& markup, const char* font, double width)
  {
    PangoLayout* layout = pango_layout_new(m_context);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (width > 0)
    {
      pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_spacing(layout, static_cast<int>(2.2 * PANGO_SCALE));
    pango_layout_set_markup(layout, markup.c_str(), -1);
    return layout;
  }

  static double Height(PangoLayout* layout)
  {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return Points(logical.height);
  }

  void Ink(const Colour& colour) { cairo_set_source_rgb(m_cr, colour.r, colour.g, colour.b); }

  void StartPage()
  {
    ++m_page;
    m_y = kTop;
  }

  void EndPage()
  {
    if (m_page > 1)
    {
      PangoLayout* footer = Layout(Escaped(m_title) + "  \xC2\xB7  " + std::to_string(m_page), "DejaVu Sans 8", 0);
      PangoRectangle logical;
      pango_layout_get_extents(footer, nullptr, &logical);
      Ink(kFaintInk);
      cairo_move_to(m_cr, kPageWidth - kMarginX - Points(logical.width), kBottom + 26.0);
      pango_cairo_show_layout(m_cr, footer);
      g_object_unref(footer);
      cairo_set_line_width(m_cr, 0.5);
      Ink(kRuleInk);
      cairo_move_to(m_cr, kMarginX, kBottom + 20.0);
      cairo_line_to(m_cr, kPageWidth - kMarginX, kBottom + 20.0);
      cairo_stroke(m_cr);
    }
    cairo_show_page(m_cr);
  }

  void NewPage()
  {
    EndPage();
    StartPage();
  }

  // Moves to a new page unless height fits below the current position.
  void Room(double height)
  {
    if (m_y + height > kBottom && m_y > kTop)
      NewPage();
  }

  static std::string Escaped(const std::string& text)
  {
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    std::string result = escaped;
    g_free(escaped);
    return result;
  }

  // Sets the text's lines from the current position, breaking the page
  // between lines where it must.
  void Lines(const std::string& markup, double x, double width, const char* font, const Colour& ink = kInk)
  {
    PangoLayout* layout = Layout(markup, font, width);
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    do
    {
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(lines, nullptr, &logical);
      const double height = Points(logical.height) + 2.2;
      Room(height);
      const double baseline = Points(pango_layout_iter_get_baseline(lines) - logical.y);
      Ink(ink);
      cairo_move_to(m_cr, x, m_y + baseline);
      pango_cairo_show_layout_line(m_cr, pango_layout_iter_get_line_readonly(lines));
      m_y += height;
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
    g_object_unref(layout);
    m_y -= 2.2;
  }

  void Heading(const Block& block)
  {
    static const char* const kFonts[] = {"DejaVu Sans Bold 19", "DejaVu Sans Bold 14.5", "DejaVu Sans Bold 11.5"};
    static const double kBefore[] = {0.0, 22.0, 14.0};
    PangoLayout* layout = Layout(block.markup, kFonts[block.level - 1], kWidth);
    const double height = Height(layout);
    const std::string plain = pango_layout_get_text(layout);
    g_object_unref(layout);
    if (block.level > 1)
    {
      // Kept with a few lines of what follows.
      Room(kBefore[block.level - 1] + height + 48.0);
      if (m_y > kTop)
        m_y += kBefore[block.level - 1];
      const std::string target = "page=" + std::to_string(m_page) + " pos=[" + std::to_string(int(kMarginX)) + " " +
                                 std::to_string(int(m_y)) + "]";
      if (block.level == 2)
        m_chapter = cairo_pdf_surface_add_outline(m_surface, CAIRO_PDF_OUTLINE_ROOT, plain.c_str(), target.c_str(),
                                                  CAIRO_PDF_OUTLINE_FLAG_OPEN);
      else
        cairo_pdf_surface_add_outline(m_surface, m_chapter, plain.c_str(), target.c_str(),
                                      static_cast<cairo_pdf_outline_flags_t>(0));
    }
    Lines(block.markup, kMarginX, kWidth, kFonts[block.level - 1], kHeadingInk);
    if (block.level == 1)
    {
      m_y += 8.0;
      cairo_set_line_width(m_cr, 1.2);
      Ink(kHeadingInk);
      cairo_move_to(m_cr, kMarginX, m_y);
      cairo_line_to(m_cr, kPageWidth - kMarginX, m_y);
      cairo_stroke(m_cr);
      m_y += 14.0;
    }
    else
      m_y += block.level == 2 ? 7.0 : 4.0;
  }

  void Item(const std::string& markup)
  {
    constexpr double kIndent = 15.0;
    Room(14.0);
    PangoLayout* bullet = Layout("\xE2\x80\xA2", "DejaVu Sans 10", 0);
    PangoLayoutIter* first = pango_layout_get_iter(bullet);
    Ink(kHeadingInk);
    cairo_move_to(m_cr, kMarginX + 4.0, m_y + Points(pango_layout_iter_get_baseline(first)));
    pango_cairo_show_layout_line(m_cr, pango_layout_iter_get_line_readonly(first));
    pango_layout_iter_free(first);
    g_object_unref(bullet);
    Lines(markup, kMarginX + kIndent, kWidth - kIndent, "DejaVu Sans 10");
  }

  // The picture across the text width (never enlarged), framed, on one page
  // with its caption below it.
  void Picture(const Block& block)
  {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(block.file.c_str());
    const double width = cairo_image_surface_get_width(picture);
    const double height = cairo_image_surface_get_height(picture);
    const double scale = std::min(1.0, kWidth / width);
    PangoLayout* caption = Layout(block.markup, "DejaVu Sans Oblique 9", kWidth);
    const double captionHeight = Height(caption);
    g_object_unref(caption);
    Room(height * scale + 6.0 + captionHeight);
    const double x = kMarginX + (kWidth - width * scale) / 2;
    cairo_save(m_cr);
    cairo_translate(m_cr, x, m_y);
    cairo_scale(m_cr, scale, scale);
    cairo_set_source_surface(m_cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(picture);
    cairo_set_line_width(m_cr, 0.5);
    Ink(kRuleInk);
    cairo_rectangle(m_cr, x, m_y, width * scale, height * scale);
    cairo_stroke(m_cr);
    m_y += height * scale + 6.0;
    Lines(block.markup, kMarginX, kWidth, "DejaVu Sans Oblique 9", kFaintInk);
  }

  // Column widths: natural where the table fits, else the narrow columns
  // keep theirs and the wide ones share what is left. A table fills the
  // text width.
  std::vector<double> Columns(const std::vector<std::vector<std::string>>& cells)
  {
    std::vector<double> natural(cells[0].size(), 0.0);
    for (std::size_t r = 0; r < cells.size(); ++r)
      for (std::size_t c = 0; c < natural.size(); ++c)
      {
        PangoLayout* layout = Layout(cells[r][c], r == 0 ? "DejaVu Sans Bold 9" : "DejaVu Sans 9", 0);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        natural[c] = std::max(natural[c], Points(logical.width) + 2 * kCellPadX + 1.0);
        g_object_unref(layout);
      }
    double total = 0;
    for (double width : natural)
      total += width;
    std::vector<double> widths = natural;
    if (total <= kWidth)
    {
      for (double& width : widths)
        width += (kWidth - total) / static_cast<double>(widths.size());
      return widths;
    }
    std::vector<bool> wide(natural.size(), true);
    for (bool changed = true; changed;)
    {
      changed = false;
      double left = kWidth;
      int count = 0;
      for (std::size_t c = 0; c < natural.size(); ++c)
      {
        if (wide[c])
          ++count;
        else
          left -= natural[c];
      }
      const double share = left / std::max(count, 1);
      for (std::size_t c = 0; c < natural.size(); ++c)
        if (wide[c] && natural[c] <= share)
        {
          wide[c] = false;
          changed = true;
        }
      if (!changed)
        for (std::size_t c = 0; c < natural.size(); ++c)
          widths[c] = wide[c] ? share : natural[c];
    }
    return widths;
  }

  double Row(const std::vector<std::string>& row, const std::vector<double>& widths, bool header, bool draw)
  {
    std::vector<PangoLayout*> layouts;
    double height = 0;
    for (std::size_t c = 0; c < row.size(); ++c)
    {
      layouts.push_back(Layout(row[c], header ? "DejaVu Sans Bold 9" : "DejaVu Sans 9", widths[c] - 2 * kCellPadX));
      pango_layout_set_spacing(layouts.back(), static_cast<int>(1.5 * PANGO_SCALE));
      height = std::max(height, Height(layouts.back()) + 2 * kCellPadY);
    }
    if (draw)
    {
      if (header)
      {
        Ink(kHeaderFill);
        cairo_rectangle(m_cr, kMarginX, m_y, kWidth, height);
        cairo_fill(m_cr);
      }
      double x = kMarginX;
      for (std::size_t c = 0; c < row.size(); ++c)
      {
        Ink(header ? kHeadingInk : kInk);
        cairo_move_to(m_cr, x + kCellPadX, m_y + kCellPadY);
        pango_cairo_show_layout(m_cr, layouts[c]);
        x += widths[c];
      }
      cairo_set_line_width(m_cr, header ? 0.9 : 0.5);
      Ink(header ? kHeadingInk : kRuleInk);
      cairo_move_to(m_cr, kMarginX, m_y + height);
      cairo_line_to(m_cr, kMarginX + kWidth, m_y + height);
      cairo_stroke(m_cr);
    }
    for (PangoLayout* layout : layouts)
      g_object_unref(layout);
    return height;
  }

  // A table of up to half a page is kept whole; a longer one starts with at
  // least three rows, breaks between rows and repeats its header row.
  void Table(const std::vector<std::vector<std::string>>& cells)
  {
    const std::vector<double> widths = Columns(cells);
    double whole = 0.0, start = 0.0;
    for (std::size_t r = 0; r < cells.size(); ++r)
    {
      whole += Row(cells[r], widths, r == 0, false);
      if (r <= 3)
        start = whole;
    }
    Room(whole <= (kBottom - kTop) / 2 ? whole : start);
    m_y += Row(cells[0], widths, true, true);
    for (std::size_t r = 1; r < cells.size(); ++r)
    {
      const double height = Row(cells[r], widths, false, false);
      if (m_y + height > kBottom)
      {
        NewPage();
        m_y += Row(cells[0], widths, true, true);
      }
      m_y += Row(cells[r], widths, false, true);
    }
  }

  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  PangoContext* m_context = nullptr;
  std::string m_title;
  int m_page = 0;
  int m_chapter = CAIRO_PDF_OUTLINE_ROOT;
  double m_y = kTop;
};

cairo_status_t WriteBytes(void* file, const unsigned char* data, unsigned int length)
{
  return std::fwrite(data, 1, length, static_cast<FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                           : CAIRO_STATUS_WRITE_ERROR;
}

std::string Folder(const std::string& path)
{
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int Fail(const std::string& message)
{
  std::fprintf(stderr, "make_manual: %s\n", message.c_str());
  return 1;
}

// The source read and parsed into blocks; 0, or Fail's status.
int ReadSource(const std::string& sourcePath, const std::string& pictures, std::vector<Block>& blocks)
{
  std::ifstream source(sourcePath, std::ios::binary);
  if (!source)
    return Fail("cannot read " + sourcePath + ": " + std::strerror(errno));
  try
  {
    CPluginTables plugin;
    blocks = Parse(source, plugin, pictures);
  }
  catch (const SourceError& error)
  {
    return Fail(sourcePath + ":" + std::to_string(error.line) + ": " + error.what);
  }
  if (source.bad())
    return Fail("cannot read " + sourcePath + ": " + std::strerror(errno));
  return 0;
}

// The text of a line of markup ("" when it does not parse).
std::string PlainText(const std::string& markup)
{
  std::string plain;
  char* text = nullptr;
  if (pango_parse_markup(markup.c_str(), -1, 0, nullptr, &text, nullptr, nullptr))
  {
    plain = text;
    g_free(text);
  }
  return plain;
}

// Fixed dates, so that a build writes the same bytes.
void SetMetadata(cairo_surface_t* surface, const std::string& title)
{
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "Quorvane");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "make_manual");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, kDate);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, kDate);
}

// The written part renamed over the target; 0, or Fail's status.
int Publish(const std::string& part, const std::string& outputPath)
{
  // mkstemp makes the file private; the manual is for everyone to read.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(part.c_str(), 0666 & ~mask);
  if (std::rename(part.c_str(), outputPath.c_str()) != 0)
  {
    const int error = errno;
    std::remove(part.c_str());
    return Fail("cannot replace " + outputPath + ": " + std::strerror(error));
  }
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  if ((argc != 3 && argc != 4) || *argv[1] == '\0' || *argv[2] == '\0' || (argc == 4 && *argv[3] == '\0'))
  {
    std::fprintf(stderr, "usage: %s <source.md> <output.pdf> [<pictures folder>]\n",
                 argc > 0 ? argv[0] : "make_manual");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  const std::string pictures = argc == 4 ? argv[3] : Folder(sourcePath);

  std::vector<Block> blocks;
  if (const int failed = ReadSource(sourcePath, pictures, blocks); failed != 0)
    return failed;

  // Written beside the target, renamed over it once complete.
  std::string part = outputPath + ".XXXXXX";
  const int descriptor = mkstemp(part.data());
  if (descriptor < 0)
    return Fail("cannot write in " + Folder(outputPath) + ": " + std::strerror(errno));
  FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr)
  {
    close(descriptor);
    std::remove(part.c_str());
    return Fail("cannot write " + outputPath + ": " + std::strerror(errno));
  }

  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteBytes, file, kPageWidth, kPageHeight);
  const std::string title = PlainText(blocks[0].markup);
  SetMetadata(surface, title);

  std::string missing;
  cairo_status_t status;
  {
    CWriter writer(surface, title);
    missing = writer.MissingFont();
    if (missing.empty())
      writer.Write(blocks);
    status = writer.Finish();
  }
  cairo_surface_destroy(surface);
  const bool closed = std::fclose(file) == 0;
  if (!missing.empty() || status != CAIRO_STATUS_SUCCESS || !closed)
  {
    std::remove(part.c_str());
    if (!missing.empty())
      return Fail("the font " + missing + " is not installed (Debian: fonts-dejavu-core)");
    return Fail("cannot write " + outputPath + ": " +
                (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : std::strerror(errno)));
  }
  return Publish(part, outputPath);
}
