#pragma once

// The layer's own view of fonts and lines, and the one Pango font map they
// share.

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <mutex>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Line.h"
#include "platform/gfx/Objects.h"

namespace Tessel::Platform::Gfx {

// Pango and fontconfig objects are not safe to share between threads: every
// use of them in the layer holds this lock.
std::recursive_mutex& TextLock();

// A Pango context on the process's font map with unhinted metrics, and the
// given antialiasing. Call with TextLock held; the context lives until exit.
PangoContext* TextContext(bool antialias);

// The fontconfig configuration of the process's font map (waiting for the
// map's start-up), and the map told that the configuration's fonts changed,
// so that fonts loaded later see them. Call both with TextLock held.
FcConfig* TextFontConfig();
void TextFontsChanged();

// Drops the lines kept for reuse by LineCreateWithText. Call with TextLock
// held.
void ForgetLaidOutLines();

struct Font : Object
{
  ~Font();

  PangoFontDescription* description = nullptr; // what the face was found from: lines are laid out with it
  PangoFont* loaded = nullptr;
  std::string family;
  double size = 0.0;
  uint32_t traits = 0;
  double leading = -1.0; // not measured yet: see FontLeading
};

// The gap the font puts between lines, measured at the first call.
double FontLeading(Font& font);

// A box in pixels, y-down, relative to a line's baseline origin.
struct TextBox
{
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
};

struct Line : Object
{
  ~Line();

  FontRef font = nullptr; // retained
  std::string text;
  Color color;
  bool underline = false;
  PangoLayout* layout = nullptr; // antialiased; an aliased twin is laid out when one is drawn
  double width = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
  TextBox ink;
  TextBox logical;
};

} // namespace Tessel::Platform::Gfx
